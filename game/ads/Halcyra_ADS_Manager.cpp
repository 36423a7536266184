#include "game/ads/Halcyra_ADS_Manager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/ads/ADS_Manager.h"
#include "sdk/ads/AdsManager.h"
#include "sdk/events/EventTracker.h"

namespace trailtown {

using Brisko::AdsManager;

void Halcyra_ADS_Manager::Awake() {
    engine::DontDestroyOnLoad(gameObject);
    if (instance && instance.Get() != this) {
        engine::Destroy(gameObject);
        return;
    }
    instance = this;
}

// When the SDK bootstrap has asked first, the ads manager answers with its already-initializing warning.
void Halcyra_ADS_Manager::Start() {
    // A copy removed at creation still gets its start before the end of the frame removes it.
    if (instance.Get() != this) return;
    AdsManager::Initialize(Brisko::AdType::All);
}

void Halcyra_ADS_Manager::E_Show_Ins_ADS() {
    if (AdsManager::IsInterstitialReady()) AdsManager::ShowInterstitial();
}

bool Halcyra_ADS_Manager::E_Show_RWD_ADS() {
    if (!AdsManager::IsRewardedReady()) return false;
    return AdsManager::ShowRewarded(&Halcyra_ADS_Manager::Reward_complete_CALL_Back);
}

void Halcyra_ADS_Manager::Reward_complete_CALL_Back() {
    if (ADS_Manager::instance) ADS_Manager::instance->Add_Reward_Method_Call();
}

void Halcyra_ADS_Manager::E_Show_Banner_ADS() {
    if (AdsManager::IsBannerReady()) AdsManager::ShowBanner();
}

void Halcyra_ADS_Manager::E_Hide_Banner_ADS() {
    AdsManager::HideBanner();
}

void Halcyra_ADS_Manager::OnStageClear(int lvl) {
    Brisko::EventTracker::ClearStage(lvl, "Stage");
    engine::Log::Info("CALL track LVL : " + std::to_string(lvl));
}

}  // namespace trailtown
