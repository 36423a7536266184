// The bridge from the game's ad glue to the publisher SDK's ads manager, one for the whole run (it
// survives scene loads). Starts the ads manager at its scene start and forwards show requests, each
// only when the ad is ready.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Reflection.h"

namespace trailtown {

class Halcyra_ADS_Manager : public engine::Component {
public:
    static inline engine::Ref<Halcyra_ADS_Manager> instance;

    // The first bridge stays for the run; a later copy removes itself.
    void Awake() override;
    // Starts the ads manager for every ad type.
    void Start() override;

    // Shows an interstitial if one is ready; the glue has decided it is due.
    void E_Show_Ins_ADS();
    // True when a rewarded video has started; the ADS_Manager binds its reward to that show.
    bool E_Show_RWD_ADS();
    // The ads manager's reward callback: passes the reward on to ADS_Manager.
    static void Reward_complete_CALL_Back();
    // Shows the banner if it is ready.
    void E_Show_Banner_ADS();
    void E_Hide_Banner_ADS();
    // Reports a cleared stage to the event tracker. Not called by the game; the scene may bind it.
    void OnStageClear(int lvl);

    static void Reflect(engine::Reflector<Halcyra_ADS_Manager>&) {}
};

}  // namespace trailtown
