/*
 * Looks the settings up anew on each call and hands out ids by value; a missing settings object
 * gives an empty id, which the ad creation treats as not configured.
 */
#include "sdk/ads/AdUnits.h"

#include "sdk/core/HalcyraSettings.h"

namespace Brisko {

std::shared_ptr<AdSettings> CurrentAdSettings() {
    return HalcyraSettings::AdSettings();
}

std::string InterstitialAdUnitId() {
    auto ads = CurrentAdSettings();
    return ads ? ads->AOS_IS_AdUnitID : std::string();
}

std::string RewardedAdUnitId() {
    auto ads = CurrentAdSettings();
    return ads ? ads->AOS_RV_AdUnitID : std::string();
}

std::string BannerAdUnitId() {
    auto ads = CurrentAdSettings();
    return ads ? ads->AOS_BN_AdUnitID : std::string();
}

}  // namespace Brisko
