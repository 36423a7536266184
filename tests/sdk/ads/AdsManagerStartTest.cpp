// The ads manager's start: the order from the 3-bit groups, the real-time pauses after each created
// type, the settings fetch before any creation, the plug-in hooks, and OnInitialized once.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <ostream>

#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "platform/android/xmlfile/XmlFileAndroidBridge.h"
#include "tests/sdk/support/AdsWorld.h"

namespace {

using Brisko::AdInitializationOrder;
using Brisko::AdsManager;
using Brisko::AdType;
using Brisko::Platform;

struct Stamp {
    std::string what;
    double at;
    // The times are compared exactly, which works because multiples of 0.25 have an exact binary
    // form.
    bool operator==(const Stamp&) const = default;
};

void PrintTo(const Stamp& s, std::ostream* out) {
    *out << s.what << "@" << s.at;
}

// Turns the start into a timeline. RecordUntil steps the clock in quarters of a second, and
// Collect moves the mediation calls made since the last look into stamps_ with the current time;
// seen_ marks the first call without a stamp, so none is listed twice.
class AdsManagerStart : public sdk_test::AdsWorld {
protected:
    // Mediation calls and OnInitialized with the real time they happened at, until `end`.
    std::vector<Stamp> RecordUntil(double end, AdType types = AdType::All) {
        // Collecting first puts calls made earlier in the same step ahead of OnInitialized;
        // otherwise the event would be listed before them.
        AdsManager::OnInitialized.Add([this] {
            Collect();
            stamps_.push_back({"OnInitialized", Now()});
        });
        Start(types);
        // Catches what Start did before the first step, so those calls are stamped 0 and not 0.25.
        Collect();
        while (Now() < end) {
            Step(0.25f);
            Collect();
        }
        return stamps_;
    }
    void Collect() {
        std::vector<std::string> calls = mediation_->Calls();
        for (; seen_ < calls.size(); ++seen_)
            stamps_.push_back({calls[seen_], Now()});
    }

    std::vector<Stamp> stamps_;
    std::size_t seen_ = 0;
};

TEST_F(AdsManagerStart, DefaultOrderCreatesEachTypeOneSecondAfterTheLast) {
    // A subscriber that is not a start-up hook: the event is emptied after its one raise.
    int raised = 0;
    AdsManager::OnInitialized.Add([&] { ++raised; });

    // Each created type is followed by a pause of one second, including the last, so three
    // creations at 0, 1 and 2 put OnInitialized at 3. Showing the banner costs no time of its own.
    EXPECT_EQ(RecordUntil(6), (std::vector<Stamp>{{"CreateBanner", 0},
                                                  {"ShowBanner", 0},
                                                  {"LoadInterstitial", 1},
                                                  {"LoadRewardedAd", 2},
                                                  {"OnInitialized", 3}}));
    EXPECT_EQ(raised, 1);
    EXPECT_TRUE(AdsManager::OnInitialized.Empty());
    ASSERT_EQ(fetches_.size(), 1u);
    EXPECT_EQ(fetches_[0].platform, Platform::Android);
    EXPECT_EQ(fetches_[0].bundleId, "com.trailtown.game");

    std::vector<std::string> lines = HalcyraLines();
    auto at = [&](const std::string& line) {
        return std::find(lines.begin(), lines.end(), line) - lines.begin();
    };
    std::vector<std::string> steps = {
        "[HALCYRA][INFO] Initializing AdsManager..",          "[HALCYRA][INFO] Createing Banner Ad",
        "[HALCYRA][INFO] First Ad type: CreateBanner",        "[HALCYRA][INFO] Createing Interstitial Ad",
        "[HALCYRA][INFO] Second Ad Type: CreateInterstitial", "[HALCYRA][INFO] Createing Rewarded Ad",
        "[HALCYRA][INFO] Third Ad Type: CreateRewarded",      "[HALCYRA][INFO] Creating Adverty"};
    // Presence is asserted before order: a missing line gets index lines.size(), which would
    // otherwise pass as coming after its predecessor.
    for (std::size_t i = 0; i < steps.size(); ++i) {
        ASSERT_LT(at(steps[i]), static_cast<long>(lines.size())) << steps[i];
        if (i > 0) {
            EXPECT_LT(at(steps[i - 1]), at(steps[i])) << steps[i];
        }
    }
}

struct OrderCase {
    AdInitializationOrder order;
    std::vector<std::string> creations;
};

class AdsManagerOrder : public AdsManagerStart, public ::testing::WithParamInterface<OrderCase> {};

TEST_P(AdsManagerOrder, CreatesTheTypesOfTheThreeGroupsInTurn) {
    ads().adInitializationOrder = GetParam().order;
    std::vector<Stamp> expected;
    // The index doubles as the expected second: 0, 1, then 2.
    for (std::size_t i = 0; i < GetParam().creations.size(); ++i)
        expected.push_back({GetParam().creations[i], static_cast<double>(i)});
    expected.push_back({"OnInitialized", 3});

    std::vector<Stamp> stamps = RecordUntil(5);
    // ShowBanner follows CreateBanner without a pause, so its place moves with the order; leaving
    // it out keeps one expected entry for each type.
    std::erase_if(stamps, [](const Stamp& s) { return s.what == "ShowBanner"; });
    EXPECT_EQ(stamps, expected);
}

// Covers the six permutations of the three types.
INSTANTIATE_TEST_SUITE_P(Orders, AdsManagerOrder,
                         ::testing::Values(OrderCase{AdInitializationOrder::Reward_Inter_Banner,
                                                     {"LoadRewardedAd", "LoadInterstitial", "CreateBanner"}},
                                           OrderCase{AdInitializationOrder::Reward_Banner_Inter,
                                                     {"LoadRewardedAd", "CreateBanner", "LoadInterstitial"}},
                                           OrderCase{AdInitializationOrder::Inter_Reward_Banner,
                                                     {"LoadInterstitial", "LoadRewardedAd", "CreateBanner"}},
                                           OrderCase{AdInitializationOrder::Inter_Banner_Reward,
                                                     {"LoadInterstitial", "CreateBanner", "LoadRewardedAd"}},
                                           OrderCase{AdInitializationOrder::Banner_Inter_Reward,
                                                     {"CreateBanner", "LoadInterstitial", "LoadRewardedAd"}},
                                           OrderCase{AdInitializationOrder::Banner_Reward_Inter,
                                                     {"CreateBanner", "LoadRewardedAd", "LoadInterstitial"}}),
                         [](const auto& info) {
                             // Names the case by the numeric value of the enum, since a GoogleTest
                             // name may hold only letters, digits and underscores.
                             return "Order" + std::to_string(static_cast<int>(info.param.order));
                         });

// Without a unit id the interstitial is passed over and its second is saved: rewarded moves from 2
// to 1 and OnInitialized from 3 to 2, compared with the default order.
TEST_F(AdsManagerStart, ASkippedTypeIsFollowedByNoPause) {
    ads().AOS_IS_AdUnitID.clear();
    EXPECT_EQ(RecordUntil(5),
              (std::vector<Stamp>{
                  {"CreateBanner", 0}, {"ShowBanner", 0}, {"LoadRewardedAd", 1}, {"OnInitialized", 2}}));
    EXPECT_TRUE(capture_.Contains("[HALCYRA][INFO] Skipping intersitial initialization"));
    EXPECT_FALSE(capture_.Contains("[HALCYRA][INFO] Second Ad Type: CreateInterstitial"));
    EXPECT_TRUE(capture_.Contains("[HALCYRA][INFO] Third Ad Type: CreateRewarded"))
        << "the label is the position in the order, not the count of created types";
}

TEST_F(AdsManagerStart, OnlyTheRequestedTypesAreCreatedAndTheFirstRequestSticks) {
    EXPECT_EQ(RecordUntil(3, AdType::Rewarded),
              (std::vector<Stamp>{{"LoadRewardedAd", 0}, {"OnInitialized", 1}}));
    EXPECT_TRUE(capture_.Contains("[HALCYRA][INFO] Skipping banner initialization"));
    EXPECT_TRUE(capture_.Contains("[HALCYRA][INFO] Skipping intersitial initialization"));

    // A later request for more types is dropped with a warning. The 3 seconds stepped afterwards
    // are as long as a full start takes, so a second start would have shown its fetch or creations
    // by then.
    AdsManager::Initialize(AdType::All);
    Step(0.25f, 12);
    EXPECT_EQ(capture_.Count("[HALCYRA][WARN] AdsManager is already initializing or initialized!"), 1);
    EXPECT_EQ(fetches_.size(), 1u);
    EXPECT_EQ(CallCount("CreateBanner"), 0);
    EXPECT_EQ(CallCount("LoadInterstitial"), 0);
    EXPECT_TRUE(AdsManager::IsAdTypeActive(AdType::Rewarded));
    // A mask counts as active only if each type in it is, so adding the missing banner turns the
    // answer to false.
    EXPECT_FALSE(AdsManager::IsAdTypeActive(AdType::Rewarded | AdType::Banner));
}

// The start needs two things, a request through Initialize and a mediation SDK that is ready, and
// PrepareManager is the call that continues once both are there. The test supplies them one at a
// time and expects no fetch until the end.
TEST_F(AdsManagerStart, BeforeTheMediationSdkIsReadyTheStartWaitsForPrepareManager) {
    AdsManager::PrepareManager();
    EXPECT_TRUE(fetches_.empty()) << "nothing was requested yet";

    AdsManager::Initialize(AdType::All);
    Step(0.25f, 8);
    EXPECT_TRUE(
        capture_.Contains("[HALCYRA][INFO] AdsManager will be initialized after MaxSdk is initialized.."));
    EXPECT_TRUE(fetches_.empty());
    EXPECT_TRUE(mediation_->Calls().empty());

    mediation_->FireSdkInitialized();
    AdsManager::PrepareManager();
    EXPECT_EQ(capture_.Count("[HALCYRA][INFO] Preparing Ads Manager"), 2);
    EXPECT_EQ(fetches_.size(), 1u);
    EXPECT_EQ(CallCount("CreateBanner"), 1);
}

// With holdFetch_ set, the fetch's completion is kept in pendingFetch_ until the test calls it,
// which separates the request from the answer.
TEST_F(AdsManagerStart, NothingIsCreatedBeforeTheSettingsFetchHasCompleted) {
    holdFetch_ = true;
    int raised = 0;
    AdsManager::OnInitialized.Add([&] { ++raised; });
    Start();
    // 40 steps of 0.25 are 10 seconds, far longer than a whole start, so a start that did not wait
    // would have made its calls.
    Step(0.25f, 40);
    EXPECT_TRUE(mediation_->Calls().empty());

    // The fetch replaced the interstitial's unit; creation and later reads use the new one.
    ads().AOS_IS_AdUnitID = "remote-interstitial";
    pendingFetch_();
    Step(0.25f);
    EXPECT_EQ(CallCount("CreateBanner"), 1);
    StepTo(Now() + 3);
    EXPECT_EQ(raised, 1);
    mediation_->FireLoaded(sdk_test::AdFormat::Interstitial, "remote-interstitial");
    EXPECT_TRUE(AdsManager::IsInterstitialReady());
}

struct ManufacturerCase {
    const char* manufacturer;  // nullptr: no Android bridge installed
    Platform platform;
};

class AdsManagerPlatform : public AdsManagerStart, public ::testing::WithParamInterface<ManufacturerCase> {};

TEST_P(AdsManagerPlatform, OnlyTheExactManufacturerAmazonFetchesForAmazon) {
    std::shared_ptr<platform::android::AndroidBridge> bridge;
    if (GetParam().manufacturer)
        bridge = std::make_shared<platform::android::XmlFileAndroidBridge>(
            platform::android::AndroidBridgeSettings{.manufacturer = GetParam().manufacturer});
    // Installed before Start, because the start picks the platform it passes to the fetch. The
    // same mediation and attribution objects are handed over again, so only the bridge differs.
    Brisko::Vendors::Install({mediation_, attribution_, nullptr, bridge});
    Start();
    ASSERT_EQ(fetches_.size(), 1u);
    EXPECT_EQ(fetches_[0].platform, GetParam().platform);
}

// The match is on the whole string with case: lower case and a trailing space both fall back to
// Android, as does having no bridge.
INSTANTIATE_TEST_SUITE_P(Manufacturers, AdsManagerPlatform,
                         ::testing::Values(ManufacturerCase{"Amazon", Platform::Amazon},
                                           ManufacturerCase{"amazon", Platform::Android},
                                           ManufacturerCase{"Amazon ", Platform::Android},
                                           ManufacturerCase{"samsung", Platform::Android},
                                           ManufacturerCase{nullptr, Platform::Android}),
                         [](const auto& info) {
                             // Must come first: building a std::string from a null pointer is
                             // undefined.
                             if (!info.param.manufacturer) return std::string("NoBridge");
                             std::string name;
                             // The trailing space becomes an underscore, so Amazon and Amazon_
                             // stay two different test names. The cast is needed because isalnum
                             // is undefined for negative char values.
                             for (char c : std::string(info.param.manufacturer))
                                 name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             return name;
                         });

// Without adSettings the start logs its line and then does nothing for the 5 seconds stepped here:
// no fetch, no mediation call, no event.
TEST_F(AdsManagerStart, WithoutSettingsTheStartStopsForGood) {
    scope_.settings->adSettings.reset();
    int raised = 0;
    AdsManager::OnInitialized.Add([&] { ++raised; });
    Start();
    Step(0.25f, 20);
    EXPECT_TRUE(
        capture_.Contains("[HALCYRA][INFO] Ads Manager is not prepared. It will continue initialization "
                          "after settings are loaded."));
    EXPECT_TRUE(fetches_.empty());
    EXPECT_TRUE(mediation_->Calls().empty());
    EXPECT_EQ(raised, 0);
}

// Each hook gets what it needs to run: APS its app id, PlayOn a delegate that returns true,
// Adverty a camera.
TEST_F(AdsManagerStart, PlugInHooksRunWhenSetAndPlayOnAddsAPause) {
    int aps = 0;
    std::vector<engine::Camera*> advertyCameras;
    AdsManager::InitializeAPSDelegate = [&] { ++aps; };
    AdsManager::InitializePlayOnDelegate = [] { return true; };
    AdsManager::InitializeAdvertyDeletage = [&](engine::Camera* camera) { advertyCameras.push_back(camera); };
    engine::GameObject* cameraObject = engine::GameObject::Create("Main Camera");
    cameraObject->tag = "MainCamera";
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    ads().AOS_APS_AppID = "aps-app";

    std::vector<Stamp> stamps = RecordUntil(6);
    // Three creation pauses and one more for PlayOn: 3 + 1 = 4.
    EXPECT_EQ(stamps.back(), (Stamp{"OnInitialized", 4}));
    EXPECT_EQ(aps, 1);
    EXPECT_EQ(advertyCameras, (std::vector<engine::Camera*>{camera}));
    EXPECT_TRUE(capture_.Contains("[HALCYRA][INFO] Creating PlayOn"));
}

// Each hook is held back in its own way: no app id for APS, a delegate returning false for PlayOn,
// a cleared switch for Adverty. The event is back at 3, so a PlayOn that declines adds no pause.
TEST_F(AdsManagerStart, PlugInHooksAreSkippedWithoutTheirKeyOrSwitch) {
    int aps = 0;
    AdsManager::InitializeAPSDelegate = [&] { ++aps; };
    AdsManager::InitializePlayOnDelegate = [] { return false; };
    ads().initializeAdvertyOnAwake = false;

    EXPECT_EQ(RecordUntil(5).back(), (Stamp{"OnInitialized", 3}));
    EXPECT_EQ(aps, 0) << "no APS app id";
    EXPECT_FALSE(capture_.Contains("[HALCYRA][INFO] Creating PlayOn"));
    EXPECT_FALSE(capture_.Contains("[HALCYRA][INFO] Creating Adverty"));
}

}  // namespace
