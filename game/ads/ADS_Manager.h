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

    // The first glue stays for the run and registers as the game's AdGlue; a later copy removes itself.
    void Awake() override;
    // Unregisters itself.
    void OnDestroy() override;

    // Shows an interstitial when one is due after this level.
    // Reads the stored "LevelIndex", which the callers have not advanced yet.
    void ShowInterstitial() override;
    // Binds the slot's handler to this show and asks the bridge for a rewarded video; no video, no handler.
    void ShowRewardedVideo() override;
    // The bridge's reward callback lands here.
    void Add_Reward_Method_Call();
    // Log only: the banner is shown by the ads manager itself.
    void Show_Banner_ADS();
    // Log only, as above.
    void HideBanner_ADS();

    static void Reflect(engine::Reflector<ADS_Manager>&) {}

private:
    engine::Routine LogShowBanner();

    // The handler that was in the slot when the paying video was shown; empty when no video of ours
    // is pending. A reward pays this, once, never whatever the slot holds by then.
    OnVideoSuccessReward rewardForShow_;
};

}  // namespace trailtown
