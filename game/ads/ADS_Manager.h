// The game's ad glue, one for the whole run (it survives scene loads): decides after which levels an
// interstitial is due and relays a rewarded video's reward to the game handler that asked for it.
// Reaches the ads manager only through the bridge, Halcyra_ADS_Manager.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Reflection.h"
#include "engine/core/Routine.h"
#include "game/flow/FlowLinks.h"

namespace trailtown {

class ADS_Manager : public engine::Component, public AdGlue {
public:
    static inline engine::Ref<ADS_Manager> instance;
    // The reward slot is AdGlue's: ADS_Manager::onVideoSuccessReward.

    void Awake() override;
    void OnDestroy() override;

    // Reads the stored "LevelIndex", which the callers have not advanced yet.
    void ShowInterstitial() override;
    void ShowRewardedVideo() override;
    // The bridge's reward callback lands here.
    void Add_Reward_Method_Call();
    // Log only: the banner is shown by the ads manager itself.
    void Show_Banner_ADS();
    void HideBanner_ADS();

    static void Reflect(engine::Reflector<ADS_Manager>&) {}

private:
    engine::Routine LogShowBanner();

    // The handler that was in the slot when the paying video was shown; empty when no video of ours
    // is pending. A reward pays this, once, never whatever the slot holds by then.
    OnVideoSuccessReward rewardForShow_;
};

}  // namespace trailtown
