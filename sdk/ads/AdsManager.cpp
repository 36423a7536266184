/*
 * Forwards each game call to the ad object held in AdsManagerImpl, or logs the ad unit id and
 * answers with a neutral value when that object is absent. The start has two entry points that
 * share the request flag: Initialize begins at once if mediation is ready, and otherwise
 * PrepareManager does so later. Objects appear one by one during that start, so calls made in
 * between can find some slots still empty. The disable calls empty a slot and clear its flag in
 * the active types, which the creation and load code tests.
 */
#include "sdk/ads/AdsManager.h"

#include <string_view>
#include <utility>

#include "sdk/ads/AdUnits.h"
#include "sdk/ads/AdsManagerImpl.h"
#include "sdk/core/HalcyraLogger.h"
#include "sdk/core/VendorSdks.h"

namespace Brisko {
namespace {

using Impl = AdsManagerImpl;

void LogMissing(std::string_view message, const std::string& adUnitId) {
    HalcyraLogger::Info(std::string(message) + adUnitId);
}

// Leaves the wish in the settings object, where Banner reads it on creation; without settings it
// is lost.
void SetShowBannerOnLoad(bool show) {
    if (auto ads = CurrentAdSettings()) ads->showBannerOnLoad = show;
}

}  // namespace

void AdsManager::Initialize(AdType activeAdTypes) {
    if (Impl::_isInitializeRequested) {
        HalcyraLogger::Warn("AdsManager is already initializing or initialized!");
        return;
    }
    // Set before the readiness test, so that PrepareManager, which starts nothing without this
    // flag, can pick up a start that has to wait.
    Impl::_isInitializeRequested = true;
    Impl::_activeAdTypes = activeAdTypes;
    auto mediation = Vendors::Mediation();
    if (mediation && mediation->IsInitialized()) {
        HalcyraLogger::Info("Initializing AdsManager..");
        Impl::StartInitializeAdTypes();
    } else {
        HalcyraLogger::Info("AdsManager will be initialized after MaxSdk is initialized..");
    }
}

// Without a prior Initialize this only logs; Initialize then makes the start itself if mediation
// is ready by that time.
void AdsManager::PrepareManager() {
    HalcyraLogger::Info("Preparing Ads Manager");
    if (Impl::_isInitializeRequested) Impl::StartInitializeAdTypes();
}

bool AdsManager::IsInterstitialReady() {
    if (Impl::_interstitial) return Impl::_interstitial->IsReady();
    LogMissing(
        "IsInterstitialReady is called but interstitial ad is not created or has been destroyed - AD UNIT "
        "ID: ",
        InterstitialAdUnitId());
    return false;
}

float AdsManager::GetTimeUntilNextInterstitial() {
    if (Impl::_interstitial) return Impl::_interstitial->GetTimeUntilNextInterstitial();
    LogMissing(
        "GetTimeUntilNextInterstitial is called but interstitial ad is not created or has been destroyed - "
        "AD UNIT "
        "ID: ",
        InterstitialAdUnitId());
    return 0;
}

bool AdsManager::ShowInterstitial() {
    if (Impl::_interstitial) return Impl::_interstitial->Show();
    LogMissing(
        "ShowInterstitial is called but interstitial ad is not created or has been destroyed - AD UNIT ID: ",
        InterstitialAdUnitId());
    return false;
}

bool AdsManager::IsRewardedReady() {
    if (Impl::_rewarded) return Impl::_rewarded->IsReady();
    LogMissing(
        "IsRewardedReady is called but rewarded ad is not created or has been destroyed - AD UNIT ID: ",
        RewardedAdUnitId());
    return false;
}

bool AdsManager::ShowRewarded(std::function<void()> rewardCallback) {
    if (!Impl::_rewarded) {
        LogMissing(
            "ShowRewarded is called but rewarded ad is not created or has been destroyed! - AD UNIT ID: ",
            RewardedAdUnitId());
        return false;
    }
    if (!rewardCallback) {
        HalcyraLogger::Warn("Rewarding callback is not set properly!");
        return false;
    }
    // Stored before Show, so the callback is in place by the time the ad can report a reward.
    Impl::_rewarded->SetReward(std::move(rewardCallback));
    return Impl::_rewarded->Show();
}

bool AdsManager::IsBannerDisplayed() {
    if (Impl::_banner) return Impl::_banner->IsDisplayed();
    LogMissing(
        "IsBannerDisplayed is called but banner ad is not created or has been destroyed - AD UNIT ID: ",
        BannerAdUnitId());
    return false;
}

bool AdsManager::IsBannerReady() {
    if (Impl::_banner) return Impl::_banner->IsReady();
    LogMissing("IsBannerReady is called but banner ad is not created or has been destroyed - AD UNIT ID: ",
               BannerAdUnitId());
    return false;
}

void AdsManager::ShowBanner() {
    if (Impl::_banner) {
        Impl::_banner->Show();
        return;
    }
    SetShowBannerOnLoad(true);
    LogMissing("ShowBanner is called but banner ad is not created or has been destroyed - AD UNIT ID: ",
               BannerAdUnitId());
}

void AdsManager::HideBanner() {
    if (Impl::_banner) {
        Impl::_banner->Hide();
        return;
    }
    SetShowBannerOnLoad(false);
    LogMissing("HideBanner is called but banner ad is not created or has been destroyed - AD UNIT ID: ",
               BannerAdUnitId());
}

// The tests are independent, so a combined value disposes several types: 5 (Banner | Rewarded)
// leaves only the interstitial untouched.
void AdsManager::DisableAdType(AdType adType) {
    if (HasFlags(adType, AdType::Banner)) DisableBanner();
    if (HasFlags(adType, AdType::Rewarded)) DisableRewarded();
    if (HasFlags(adType, AdType::Interstitial)) DisableInterstitial();
}

namespace {

// The local reference keeps the object alive while a handler of its own is still running.
template <class Ad>
bool DisposeAndForget(std::shared_ptr<Ad>& slot, AdType flag) {
    if (!slot) return false;
    std::shared_ptr<Ad> ad = slot;
    ad->Dispose();
    slot.reset();
    // Removes just this type's bit: 7 (All) without Rewarded (4) gives 3, so Banner and
    // Interstitial stay active. Creation attempts that come later check this bit and stop.
    Impl::_activeAdTypes = static_cast<AdType>(static_cast<std::uint8_t>(Impl::_activeAdTypes) &
                                               ~static_cast<std::uint8_t>(flag));
    return true;
}

}  // namespace

void AdsManager::DisableBanner() {
    DisposeAndForget(Impl::_banner, AdType::Banner);
}

void AdsManager::DisableInterstitial() {
    DisposeAndForget(Impl::_interstitial, AdType::Interstitial);
}

void AdsManager::DisableRewarded() {
    // Nothing to undo when no rewarded ad exists, since CreateRewarded adds the callback together
    // with the object.
    if (!DisposeAndForget(Impl::_rewarded, AdType::Rewarded)) return;
    if (auto mediation = Vendors::Mediation())
        mediation->rewarded.loaded.Remove(&Impl::InternalLoadedCallback);
}

// With a combined value, one inactive flag is enough for false: active 3, asked for 5, gives 3 & 5
// = 1, which is not 5.
bool AdsManager::IsAdTypeActive(AdType adType) {
    return HasFlags(Impl::_activeAdTypes, adType);
}

}  // namespace Brisko
