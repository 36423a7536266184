#include "game/ads/ADS_Manager.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/text/Format.h"
#include "game/ads/Halcyra_ADS_Manager.h"
#include "game/ads/InterstitialRule.h"
#include "game/flow/GameController.h"

namespace trailtown {

using engine::Log;

void ADS_Manager::Awake() {
    engine::DontDestroyOnLoad(gameObject);
    if (instance && instance.Get() != this) {
        engine::Destroy(gameObject);
        return;
    }
    instance = this;
    current = this;
}

void ADS_Manager::OnDestroy() {
    // `current` is a plain pointer: it must not outlive the glue.
    if (current == this) current = nullptr;
}

void ADS_Manager::ShowInterstitial() {
    // Read as the game controller reads it, so both agree on which level this is.
    long long n = engine::PlayerPrefs::GetInt(GameController::LEVEL_INDEX_KEY, 0);
    Log::Info(engine::Format("Level Number Form Ads Manager  {0}", n + 1));
    if (!InterstitialDueAfter(n)) return;
    if (Halcyra_ADS_Manager::instance) Halcyra_ADS_Manager::instance->E_Show_Ins_ADS();
    Log::Info("Show INS");
}

void ADS_Manager::ShowRewardedVideo() {
    // A new ask voids whatever an earlier video left unpaid: its reward must not reach this handler,
    // nor the earlier one run behind the player's back.
    rewardForShow_ = nullptr;
    if (Halcyra_ADS_Manager::instance) {
        // Bound before the show, in case the reward arrives while it starts.
        rewardForShow_ = onVideoSuccessReward;
        if (!Halcyra_ADS_Manager::instance->E_Show_RWD_ADS()) rewardForShow_ = nullptr;
    }
    Log::Info("Show Reward");
}

void ADS_Manager::Add_Reward_Method_Call() {
    // Taken out first: the handler may ask for the next video, which binds a new one.
    OnVideoSuccessReward reward = std::exchange(rewardForShow_, nullptr);
    if (reward) reward();
}

void ADS_Manager::Show_Banner_ADS() {
    StartCoroutine(LogShowBanner());
}

engine::Routine ADS_Manager::LogShowBanner() {
    co_await engine::WaitForSeconds{0.2f};
    Log::Info("Show Banner");
}

void ADS_Manager::HideBanner_ADS() {
    Log::Info("Hide Banner");
}

}  // namespace trailtown
