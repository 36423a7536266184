// The ads manager's public operations: their answers without ad objects, the banner wish kept until
// the banner exists, the reward callback check, and disabling ad types.
#include <gtest/gtest.h>

#include <ostream>

#include "tests/sdk/support/AdsWorld.h"
#include "tests/sdk/support/SdkWorld.h"

namespace {

using Brisko::AdsManager;
using Brisko::AdType;
using sdk_test::AdFormat;

// One public operation called while no ad object exists, with the log line it must leave. The
// expected line is the info prefix, then message, then unit.
struct MissingCase {
    const char* name;
    std::function<float()> call;  // the result as a number: bools as 0 or 1
    std::string message;
    std::string unit;
};

void PrintTo(const MissingCase& c, std::ostream* out) {
    *out << c.name;
}

// The fixture does not call Start, which is what leaves the manager without ad objects.
class AdsManagerWithoutAds : public sdk_test::AdsWorld, public ::testing::WithParamInterface<MissingCase> {};

TEST_P(AdsManagerWithoutAds, LogsTheUnitAndAnswersNothing) {
    EXPECT_EQ(GetParam().call(), 0.0f);
    // Comparing the whole list also rules out a second line from the same call.
    EXPECT_EQ(HalcyraLines(),
              (std::vector<std::string>{"[HALCYRA][INFO] " + GetParam().message + GetParam().unit}));
}

float AsNumber(bool b) {
    return b ? 1.0f : 0.0f;
}

// The texts are matched letter by letter, so small differences count: ShowRewarded alone has an
// exclamation mark after "destroyed". Each row expects the unit of its own format, which catches a
// message built with another format's id.
INSTANTIATE_TEST_SUITE_P(
    Operations, AdsManagerWithoutAds,
    ::testing::Values(
        MissingCase{
            "IsInterstitialReady", [] { return AsNumber(AdsManager::IsInterstitialReady()); },
            "IsInterstitialReady is called but interstitial ad is not created or has been destroyed - AD "
            "UNIT ID: ",
            sdk_test::AD_IS_UNIT},
        MissingCase{"GetTimeUntilNextInterstitial", [] { return AdsManager::GetTimeUntilNextInterstitial(); },
                    "GetTimeUntilNextInterstitial is called but interstitial ad is not created or has been "
                    "destroyed - AD UNIT ID: ",
                    sdk_test::AD_IS_UNIT},
        MissingCase{
            "ShowInterstitial", [] { return AsNumber(AdsManager::ShowInterstitial()); },
            "ShowInterstitial is called but interstitial ad is not created or has been destroyed - AD UNIT "
            "ID: ",
            sdk_test::AD_IS_UNIT},
        MissingCase{
            "IsRewardedReady", [] { return AsNumber(AdsManager::IsRewardedReady()); },
            "IsRewardedReady is called but rewarded ad is not created or has been destroyed - AD UNIT ID: ",
            sdk_test::AD_RV_UNIT},
        MissingCase{
            "ShowRewarded", [] { return AsNumber(AdsManager::ShowRewarded([] {})); },
            "ShowRewarded is called but rewarded ad is not created or has been destroyed! - AD UNIT ID: ",
            sdk_test::AD_RV_UNIT},
        MissingCase{
            "IsBannerDisplayed", [] { return AsNumber(AdsManager::IsBannerDisplayed()); },
            "IsBannerDisplayed is called but banner ad is not created or has been destroyed - AD UNIT ID: ",
            sdk_test::AD_BN_UNIT},
        MissingCase{
            "IsBannerReady", [] { return AsNumber(AdsManager::IsBannerReady()); },
            "IsBannerReady is called but banner ad is not created or has been destroyed - AD UNIT ID: ",
            sdk_test::AD_BN_UNIT},
        MissingCase{"ShowBanner",
                    [] {
                        // The fixed 0 below satisfies the result check by itself, so for this row
                        // the log line is the real assertion.
                        AdsManager::ShowBanner();
                        return 0.0f;
                    },
                    "ShowBanner is called but banner ad is not created or has been destroyed - AD UNIT ID: ",
                    sdk_test::AD_BN_UNIT},
        MissingCase{"HideBanner",
                    [] {
                        AdsManager::HideBanner();
                        return 0.0f;
                    },
                    "HideBanner is called but banner ad is not created or has been destroyed - AD UNIT ID: ",
                    sdk_test::AD_BN_UNIT}),
    [](const auto& info) { return std::string(info.param.name); });

class AdsManagerFacade : public sdk_test::AdsWorld {};

// Starts from true so that the final false must come from HideBanner. With no banner yet, the
// calls settle showBannerOnLoad, and the creation in Start then follows it: created but not shown.
TEST_F(AdsManagerFacade, TheLastBannerWishBeforeCreationDecidesWhetherItIsShown) {
    ads().showBannerOnLoad = true;
    AdsManager::ShowBanner();
    AdsManager::HideBanner();
    EXPECT_FALSE(ads().showBannerOnLoad);
    Start(AdType::Banner);
    EXPECT_TRUE(mediation_->Banner(sdk_test::AD_BN_UNIT).created);
    EXPECT_FALSE(mediation_->Banner(sdk_test::AD_BN_UNIT).shown);
    EXPECT_FALSE(AdsManager::IsBannerDisplayed());
    EXPECT_TRUE(AdsManager::IsBannerReady()) << "before the mediation SDK has loaded anything";

    AdsManager::ShowBanner();
    EXPECT_TRUE(mediation_->Banner(sdk_test::AD_BN_UNIT).shown);
    EXPECT_TRUE(AdsManager::IsBannerDisplayed());
    EXPECT_EQ(CallCount("CreateBanner"), 1);
    EXPECT_FALSE(ads().showBannerOnLoad) << "a live banner is shown without touching the wish";
}

// The ad is loaded first, so the refusal can only come from the null callback. It must happen
// before OnBeforeRewarded is raised and before the mediation call, which is why both counters stay
// 0; the second call with a real callback moves each to 1.
TEST_F(AdsManagerFacade, ShowRewardedNeedsACallback) {
    StartAndSettle();
    Loaded(AdFormat::Rewarded);
    int before = 0;
    AdsManager::OnBeforeRewarded.Add([&] { ++before; });

    EXPECT_FALSE(AdsManager::ShowRewarded(nullptr));
    EXPECT_TRUE(capture_.Contains("[HALCYRA][WARN] Rewarding callback is not set properly!"));
    EXPECT_EQ(CallCount("ShowRewardedAd"), 0);
    EXPECT_EQ(before, 0);

    EXPECT_TRUE(AdsManager::ShowRewarded([] {}));
    EXPECT_EQ(CallCount("ShowRewardedAd"), 1);
    EXPECT_EQ(before, 1);
}

// Disposes three live ads at once, then repeats the call to show that it does nothing more. The
// subscriber to OnRewardedAdLoaded stands for game code that must not hear from a disposed ad.
TEST_F(AdsManagerFacade, DisableAllDisposesBannerRewardedInterstitialOnce) {
    StartAndSettle();
    int loadedEvents = 0;
    AdsManager::OnRewardedAdLoaded.Add([&] { ++loadedEvents; });
    Loaded(AdFormat::Rewarded);
    EXPECT_EQ(loadedEvents, 1);
    // Drops the start-up lines, so the comparison below sees just the disposal.
    capture_.Clear();

    AdsManager::DisableAdType(AdType::All);
    // The order is fixed as banner, rewarded, interstitial, and the banner is also hidden as part
    // of its disposal.
    EXPECT_EQ(HalcyraLines(),
              (std::vector<std::string>{"[HALCYRA][INFO] Disposing Banner Ad", "[HALCYRA][INFO] Hide Banner",
                                        "[HALCYRA][INFO] Disposing Rewarded Ad",
                                        "[HALCYRA][INFO] Disposing Interstitial Ad"}));
    EXPECT_FALSE(mediation_->Banner(sdk_test::AD_BN_UNIT).created);
    EXPECT_FALSE(AdsManager::IsAdTypeActive(AdType::Banner));
    EXPECT_FALSE(AdsManager::IsAdTypeActive(AdType::Interstitial));
    EXPECT_FALSE(AdsManager::IsAdTypeActive(AdType::Rewarded));
    // Every handler of the ad objects and of the manager is gone from the mediation SDK.
    EXPECT_EQ(mediation_->interstitial.loaded.Count() + mediation_->interstitial.loadFailed.Count() +
                  mediation_->interstitial.displayFailed.Count() + mediation_->interstitial.hidden.Count(),
              0);
    // The sum lets one check cover the handler lists of a format; one handler left behind makes
    // the total nonzero.
    EXPECT_EQ(mediation_->rewarded.loaded.Count() + mediation_->rewarded.loadFailed.Count() +
                  mediation_->rewarded.displayFailed.Count() + mediation_->rewarded.displayed.Count() +
                  mediation_->rewarded.hidden.Count() + mediation_->rewarded.receivedReward.Count(),
              0);
    EXPECT_EQ(mediation_->banner.loadFailed.Count(), 0);
    // The mediation side reports another load, but with the handlers removed the count stays at 1.
    Loaded(AdFormat::Rewarded);
    EXPECT_EQ(loadedEvents, 1);

    capture_.Clear();
    AdsManager::DisableAdType(AdType::All);
    EXPECT_TRUE(HalcyraLines().empty());
    // Asked only after the log check, because this query writes a line of its own when there is no
    // ad.
    EXPECT_FALSE(AdsManager::IsRewardedReady()) << "the facade no longer reaches the ad";
    EXPECT_EQ(CallCount("DestroyBanner"), 1);
}

// With two unit ids cleared, only the rewarded ad is created. Disabling ends the active state only
// for a type whose ad object exists, so All is still active after the first call and loses just
// Rewarded after the second.
TEST_F(AdsManagerFacade, DisablingATypeThatWasNeverCreatedKeepsItActive) {
    ads().AOS_BN_AdUnitID.clear();
    ads().AOS_IS_AdUnitID.clear();
    StartAndSettle();
    AdsManager::DisableAdType(AdType::Banner | AdType::Interstitial);
    EXPECT_TRUE(AdsManager::IsAdTypeActive(AdType::All));
    AdsManager::DisableAdType(AdType::Rewarded);
    EXPECT_TRUE(AdsManager::IsAdTypeActive(AdType::Banner | AdType::Interstitial));
    EXPECT_FALSE(AdsManager::IsAdTypeActive(AdType::Rewarded));
}

// The bootstrap hands over to the real ads manager that RegisterSdk installed.
class AdsManagerFromBootstrap : public sdk_test::SdkWorld {};

TEST_F(AdsManagerFromBootstrap, StartsOnTheMainThreadAfterTheSdkIsReady) {
    // Completes the fetch at once, so the start does not wait for a settings server.
    Brisko::AdsManagerImpl::SetAppSettingsFetch(
        [](Brisko::Platform, std::string, std::function<void()> done) { done(); });
    int raised = 0;
    AdsManager::OnInitialized.Add([&] { ++raised; });
    Launch(/*realAdsManager=*/true);
    Step(0.25f, 8);
    FireReadyFromBackgroundThread();
    EXPECT_EQ(CallCount("CreateBanner"), 0) << "nothing on the notifier's thread";
    // Creation waits for the next step on the main thread, so this single step takes the count
    // from 0 to 1.
    Step(0.25f);
    EXPECT_EQ(CallCount("CreateBanner"), 1);
    EXPECT_TRUE(capture_.Contains("[HALCYRA][INFO] Preparing Ads Manager"));
    EXPECT_TRUE(capture_.Contains("[HALCYRA][INFO] Initializing AdsManager.."));
    // 12 steps of 0.25 are 3 seconds, enough for the one-second pauses after the banner,
    // interstitial and rewarded ads, after which OnInitialized is raised.
    Step(0.25f, 12);
    EXPECT_EQ(CallCount("LoadInterstitial"), 1);
    EXPECT_EQ(CallCount("LoadRewardedAd"), 1);
    EXPECT_EQ(raised, 1);
}

}  // namespace
