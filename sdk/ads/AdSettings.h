/// \file
/// The whole advertising configuration: switches and timings of the ads manager, and per platform the
/// ad unit ids and plug-in keys. The packaged values are a backup; GetAppSettings overwrites the ids and
/// keys from the publisher's settings server. Every reader uses the AOS_ fields.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "sdk/ads/AdType.h"
#include "sdk/ads/BannerPosition.h"
#include "sdk/core/CancellationToken.h"
#include "sdk/core/MainThreadPoster.h"
#include "sdk/core/Platform.h"

namespace Brisko {

/// The ads' configuration: packaged values, of which the settings server's answer replaces the ad
/// units, keys and limits for the run.
/// Owned through std::shared_ptr (the settings asset holds it so), which GetAppSettings relies on.
class AdSettings : public std::enable_shared_from_this<AdSettings> {
public:
    bool initializeOnLoad = true;
    bool showBannerOnLoad = true;
    AdInitializationOrder adInitializationOrder = AdInitializationOrder::Banner_Inter_Reward;
    float adInitializationDelay = 1.0f;
    float interstitialInterval = 30.0f;
    bool resetTimerOnRewarded = true;
    BannerPosition bannerPosition = BannerPosition::BottomCenter;

    std::string AOS_IS_AdUnitID;
    std::string AOS_RV_AdUnitID;
    std::string AOS_BN_AdUnitID;
    std::string AOS_APS_AppID;
    std::string AOS_APS_IS_SlotID;
    std::string AOS_APS_RV_SlotID;
    std::string AOS_APS_BN_SlotID;
    std::string AOS_PlayOnApiKey;
    std::string AOS_AdvertyApiKey;

    std::string iOS_IS_AdUnitID;
    std::string iOS_RV_AdUnitID;
    std::string iOS_BN_AdUnitID;
    std::string iOS_APS_AppID;
    std::string iOS_APS_IS_SlotID;
    std::string iOS_APS_RV_SlotID;
    std::string iOS_APS_BN_SlotID;
    std::string iOS_PlayOnApiKey;
    std::string iOS_storeID;
    std::string iOS_AdvertyApiKey;

    bool showPlayOnAfterInterstitial = true;
    std::int32_t playOnInterstitialCount = 2;
    bool initializeAdvertyOnAwake = true;

    /// The publisher's interstitial limits, on top of the pacing; only the settings server sets them
    /// (InterstitialLimits.h). 0 is off, and off is the packaged value.
    std::int32_t interstitialMaxPerSession = 0;
    std::int32_t interstitialMaxPerDay = 0;
    float interstitialCooldownAfterRewardedSeconds = 0;
    std::int32_t interstitialMinCompletedLevel = 0;

    const std::string& interstitialAdUnitId() const { return AOS_IS_AdUnitID; }
    const std::string& rewardedAdUnitId() const { return AOS_RV_AdUnitID; }
    const std::string& bannerAdUnitId() const { return AOS_BN_AdUnitID; }
    const std::string& playOnAPIKey() const { return AOS_PlayOnApiKey; }
    const std::string& advertyApiKey() const { return AOS_AdvertyApiKey; }
    const std::string& apsAppId() const { return AOS_APS_AppID; }
    const std::string& apsInterstitialSlotId() const { return AOS_APS_IS_SlotID; }
    const std::string& apsRewardedSlotId() const { return AOS_APS_RV_SlotID; }
    const std::string& apsBannerSlotId() const { return AOS_APS_BN_SlotID; }
    bool hasInterstitial() const { return !AOS_IS_AdUnitID.empty(); }
    bool hasRewarded() const { return !AOS_RV_AdUnitID.empty(); }
    bool hasBanner() const { return !AOS_BN_AdUnitID.empty(); }

    bool HasAPSKey() const;
    /// True only for exactly one of Banner, Interstitial, Rewarded with its APS slot id set.
    bool HasAPSKey(AdType adType) const;

    /// Fetches this app's ids and keys from the settings server and copies them in (Android: the AOS_
    /// fields; iOS: the iOS_ fields; Amazon: nothing). Every failure logs and keeps the packaged values.
    /// Call on the main thread; the fields are written, and `onComplete` runs, through
    /// `postToMainThread`. `onComplete` runs exactly once, also after a failure.
    void GetAppSettings(Platform platform, std::string bundleId, CancellationToken cancellationToken,
                        MainThreadPoster postToMainThread, std::function<void()> onComplete);
};

}  // namespace Brisko
