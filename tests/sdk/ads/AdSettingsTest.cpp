/*
 * Checks which fields the ad settings' query methods read and when they answer true. The
 * parameterised suite runs HasAPSKey over a table of app id, slots and requested type; the plain
 * test covers the ad unit queries. Both also fill iOS fields, so an answer drawn from them would
 * show up as a failure.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "sdk/ads/AdSettings.h"

namespace {

using Brisko::AdSettings;
using Brisko::AdType;

struct ApsCase {
    const char* name;
    std::string appId, interstitialSlot, rewardedSlot, bannerSlot;
    AdType adType;
    bool expected;
};

// GoogleTest finds this overload by argument type and prints the case name in failures instead of
// raw bytes.
void PrintTo(const ApsCase& c, std::ostream* out) {
    *out << c.name;
}

class HasApsKey : public ::testing::TestWithParam<ApsCase> {};

TEST_P(HasApsKey, NeedsTheAppIdAndExactlyOneTypeWithItsSlot) {
    AdSettings settings;
    settings.AOS_APS_AppID = GetParam().appId;
    settings.AOS_APS_IS_SlotID = GetParam().interstitialSlot;
    settings.AOS_APS_RV_SlotID = GetParam().rewardedSlot;
    settings.AOS_APS_BN_SlotID = GetParam().bannerSlot;
    // The iOS fields are never read.
    settings.iOS_APS_AppID = settings.iOS_APS_IS_SlotID = settings.iOS_APS_RV_SlotID = "ios";
    settings.iOS_APS_BN_SlotID = "ios";
    EXPECT_EQ(settings.HasAPSKey(GetParam().adType), GetParam().expected);
}

// With everything set, only a single type passes: All, a Banner and Rewarded pair and 0 each give
// false. The last two rows show that the requested type's own slot counts, and the other slots
// neither help nor hurt.
INSTANTIATE_TEST_SUITE_P(
    Cases, HasApsKey,
    ::testing::Values(ApsCase{"AllSetBanner", "app", "is", "rv", "bn", AdType::Banner, true},
                      ApsCase{"AllSetInterstitial", "app", "is", "rv", "bn", AdType::Interstitial, true},
                      ApsCase{"AllSetRewarded", "app", "is", "rv", "bn", AdType::Rewarded, true},
                      ApsCase{"AllSetAll", "app", "is", "rv", "bn", AdType::All, false},
                      ApsCase{"AllSetCombination", "app", "is", "rv", "bn", AdType::Banner | AdType::Rewarded,
                              false},
                      ApsCase{"AllSetZero", "app", "is", "rv", "bn", static_cast<AdType>(0), false},
                      ApsCase{"NoAppId", "", "is", "rv", "bn", AdType::Interstitial, false},
                      ApsCase{"OtherSlotOnly", "app", "", "rv", "bn", AdType::Interstitial, false},
                      ApsCase{"ThatSlotOnly", "app", "", "", "bn", AdType::Banner, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AdSettingsProperties, ReadTheAndroidFields) {
    AdSettings settings;
    settings.iOS_IS_AdUnitID = settings.iOS_RV_AdUnitID = settings.iOS_BN_AdUnitID = "ios";
    EXPECT_FALSE(settings.hasInterstitial() || settings.hasRewarded() || settings.hasBanner());
    settings.AOS_RV_AdUnitID = "rv";
    EXPECT_TRUE(settings.hasRewarded());
    EXPECT_FALSE(settings.hasInterstitial() || settings.hasBanner());
    EXPECT_EQ(settings.rewardedAdUnitId(), "rv");
    // The app id was never filled in this test, so a call without a type has no key to find.
    EXPECT_FALSE(settings.HasAPSKey());
}

}  // namespace
