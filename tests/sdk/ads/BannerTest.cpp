// The banner: created at the configured position, shown on creation when the settings say so,
// created again at once after a failed load, hidden before it is destroyed.
#include <gtest/gtest.h>

#include <ostream>

#include "tests/sdk/support/AdsWorld.h"

namespace {

using Brisko::AdsManager;
using Brisko::AdType;
using platform::mediation::BannerPosition;
using platform::mediation::ErrorCode;
using sdk_test::AD_BN_UNIT;

class BannerAd : public sdk_test::AdsWorld {
protected:
    // Matches on the substring, so create, show, hide and destroy calls are kept in the order they
    // were made, while calls for the other formats drop out. Tests can then compare the whole
    // banner sequence.
    std::vector<std::string> BannerCalls() const {
        std::vector<std::string> out;
        for (const std::string& c : mediation_->Calls())
            if (c.find("Banner") != std::string::npos) out.push_back(c);
        return out;
    }
};

TEST_F(BannerAd, IsCreatedAtThePositionAndShownWithoutACallFromTheGame) {
    // Set before Start, because the banner is created during it; no banner call follows from the
    // test itself.
    ads().bannerPosition = Brisko::BannerPosition::TopCenter;
    Start(AdType::Banner);
    platform::mediation::BannerView view = mediation_->Banner(AD_BN_UNIT);
    EXPECT_TRUE(view.created);
    EXPECT_TRUE(view.shown);
    EXPECT_EQ(view.position, BannerPosition::TopCenter);
    EXPECT_TRUE(AdsManager::IsBannerDisplayed());
    EXPECT_EQ(BannerCalls(), (std::vector<std::string>{"CreateBanner", "ShowBanner"}));
}

struct LoadFailureCase {
    const char* name;
    bool showBannerOnLoad;
    std::int32_t code;
    std::string codeName;
    // Holds only the banner calls made after the failure, not those made while starting.
    std::vector<std::string> callsAfterFailure;
};

void PrintTo(const LoadFailureCase& c, std::ostream* out) {
    *out << c.name;
}

class BannerLoadFailure : public BannerAd, public ::testing::WithParamInterface<LoadFailureCase> {};

TEST_P(BannerLoadFailure, CreatesTheBannerAgainAtOnce) {
    ads().showBannerOnLoad = GetParam().showBannerOnLoad;
    Start(AdType::Banner);
    // Counted after Start, so the first CreateBanner, and the ShowBanner that follows it when
    // showBannerOnLoad is set, stay out of the comparison below.
    std::size_t before = BannerCalls().size();
    mediation_->FireLoadFailed(sdk_test::AdFormat::Banner, AD_BN_UNIT, {GetParam().code, "nothing to show"});

    EXPECT_TRUE(capture_.Contains("[HALCYRA][INFO] Banner ad failed to load with error code: " +
                                  GetParam().codeName + ", and message: nothing to show"));
    std::vector<std::string> calls = BannerCalls();
    // Skips the first `before` calls. In the ShownAgain case that is 2 of 4, leaving the second
    // CreateBanner and ShowBanner.
    EXPECT_EQ(std::vector<std::string>(calls.begin() + static_cast<long>(before), calls.end()),
              GetParam().callsAfterFailure);
    EXPECT_EQ(mediation_->Banner(AD_BN_UNIT).shown, GetParam().showBannerOnLoad);
}

// The two cases also cover both ways the code is logged: NoFill has a name in ErrorCode and is
// printed by it, while 12345 is expected as the bare number.
INSTANTIATE_TEST_SUITE_P(Cases, BannerLoadFailure,
                         ::testing::Values(LoadFailureCase{"ShownAgain",
                                                           true,
                                                           static_cast<std::int32_t>(ErrorCode::NoFill),
                                                           "NoFill",
                                                           {"CreateBanner", "ShowBanner"}},
                                           LoadFailureCase{
                                               "StaysHidden", false, 12345, "12345", {"CreateBanner"}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BannerAd, CreatedHiddenItIsShownWithoutBeingCreatedAgain) {
    ads().showBannerOnLoad = false;
    Start(AdType::Banner);
    EXPECT_FALSE(mediation_->Banner(AD_BN_UNIT).shown);
    EXPECT_FALSE(AdsManager::IsBannerDisplayed());
    // The banner exists but is hidden, so this first show must add only a ShowBanner. Hiding and
    // showing again reuses it too, which is why CreateBanner appears once in the list.
    AdsManager::ShowBanner();
    AdsManager::HideBanner();
    AdsManager::ShowBanner();
    EXPECT_EQ(BannerCalls(),
              (std::vector<std::string>{"CreateBanner", "ShowBanner", "HideBanner", "ShowBanner"}));
    EXPECT_TRUE(AdsManager::IsBannerDisplayed());
}

TEST_F(BannerAd, DisposingHidesThenDestroysAndStopsRecreating) {
    Start(AdType::Banner);
    AdsManager::DisableBanner();
    EXPECT_EQ(BannerCalls(),
              (std::vector<std::string>{"CreateBanner", "ShowBanner", "HideBanner", "DestroyBanner"}));
    // A failure reported after the destroy must not bring the banner back: the count stays at the
    // 4 calls listed above, where a live banner would have added a CreateBanner.
    mediation_->FireLoadFailed(sdk_test::AdFormat::Banner, AD_BN_UNIT, {});
    EXPECT_EQ(BannerCalls().size(), 4u);
    EXPECT_FALSE(AdsManager::IsBannerDisplayed());
}

}  // namespace
