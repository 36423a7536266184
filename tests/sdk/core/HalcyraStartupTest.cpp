// The SDK's automatic start against the scripted mediation stand-in: the delay on game time, the
// ready notification from another thread, and the main-thread step in its order.
#include <gtest/gtest.h>

#include <thread>

#include "engine/core/GameObject.h"
#include "platform/attribution/AttributionHost.h"
#include "sdk/core/Keys.h"
#include "sdk/core/MainThreadDispatcher.h"
#include "tests/sdk/support/SdkWorld.h"

namespace {

using Brisko::Halcyra;
using Brisko::InitializationStatus;
using platform::mediation::AdInfo;
using platform::mediation::Notification;
using sdk_test::Mark;

// The whole banner is a single Info message with line breaks inside, so it shows up as one entry
// in the timeline.
const std::string READY_BANNER =
    "[HALCYRA][INFO] \n================== Halcyra 3.2.3 ==================\n    Log Level: Info\n"
    "    Test Mode: False\n========================================================\n";

class HalcyraStartup : public sdk_test::SdkWorld {};

// The delay counts from the dispatcher's first drain, not from Launch. The drain comes at t =
// 0.25, four steps lead to 1.25, and the frozen steps add nothing. At t = 1.5 only 1.25 s have
// passed since the drain; the 1.5 s are full at t = 1.75.
TEST_F(HalcyraStartup, MediationIsAskedOnceAfterTheDelayOfGameTimeSinceTheFirstDrain) {
    Launch();
    EXPECT_EQ(Halcyra::initializationStatus, InitializationStatus::NotInitialized);
    Step(0.25f);  // the dispatcher's first drain, at t = 0.25, starts the 1.5 s wait
    Step(0.25f, 4);
    // A frozen clock holds the wait, however much real time passes.
    world_.time.pendingTimeScale = 0;
    Step(0.25f, 20);
    world_.time.pendingTimeScale = 1;
    Step(0.25f);  // t = 1.5: 1.25 s since the drain
    EXPECT_EQ(CallCount("InitializeSdk"), 0);
    EXPECT_EQ(Halcyra::initializationStatus, InitializationStatus::NotInitialized);

    Step(0.25f);  // t = 1.75
    EXPECT_EQ(CallCount("InitializeSdk"), 1);
    EXPECT_EQ(Halcyra::initializationStatus, InitializationStatus::Initializing);
    EXPECT_TRUE(mediation_->SdkKeyMatches(Brisko::Keys::HALCYRA_MAX_KEY));
    EXPECT_EQ(mediation_->InitializedAdUnits(),
              (std::vector<std::string>{sdk_test::IS_UNIT, sdk_test::RV_UNIT, sdk_test::BN_UNIT}));
    // The ready handler is subscribed once, so a single notification leads to a single main-thread
    // step.
    EXPECT_EQ(mediation_->sdkInitialized.Count(&Halcyra::OnMaxSdkInitialized), 1);

    Step(0.25f, 20);
    EXPECT_EQ(CallCount("InitializeSdk"), 1) << "the delayed start runs once";
    EXPECT_EQ(Halcyra::initializationStatus, InitializationStatus::Initializing)
        << "without the ready notification the start-up waits for ever";
}

// Splits the start-up at the thread boundary. Consent is set directly on the notifying thread,
// while everything else waits in the dispatcher's queue until the main thread drains it, so
// status, attribution and social init are still untouched here.
TEST_F(HalcyraStartup, ReadyNotificationOnAnotherThreadOnlySetsConsentAndEnqueues) {
    Launch();
    // Eight steps of 0.25 s reach t = 2, one step past the t = 1.75 at which the delayed start
    // fires. Other tests here use the same count for the same reason.
    Step(0.25f, 8);
    ASSERT_EQ(CallCount("InitializeSdk"), 1);
    auto* dispatcher = Brisko::MainThreadDispatcher::Instance();
    ASSERT_EQ(dispatcher->QueuedCount(), 0u);
    std::size_t linesBefore = Timeline().size();

    FireReadyFromBackgroundThread();

    EXPECT_NE(social_->optionsThread, std::this_thread::get_id());
    EXPECT_EQ(dispatcher->QueuedCount(), 1u);
    EXPECT_EQ(Timeline().size(), linesBefore) << "nothing of the main-thread step ran on the notifier";
    EXPECT_EQ(Halcyra::initializationStatus, InitializationStatus::Initializing);
    EXPECT_FALSE(attribution_->recorder.IsInitialized());
    EXPECT_TRUE(social_->recorder.Log().Records("init").empty());

    // Consent with status 0.
    platform::mediation::ConsentFlags consent = mediation_->Consent();
    // The do-not-sell flag is the opposite of the consent flag, so no consent gives false here and
    // true on the next line.
    EXPECT_EQ(consent.hasUserConsent, false);
    EXPECT_EQ(consent.doNotSell, true);
    EXPECT_EQ(consent.isAgeRestrictedUser, false);
    auto options = social_->recorder.Log().Records("dataProcessingOptions");
    ASSERT_EQ(options.size(), 1u);
    EXPECT_EQ(options[0].fields, (platform::Fields{{"options", std::vector<std::string>{"LDU"}},
                                                   {"country", std::int64_t{0}},
                                                   {"state", std::int64_t{0}}}));
    EXPECT_FALSE(Brisko::Privacy::HAS_ATT_CONSENT);
    EXPECT_EQ(Brisko::Privacy::CCPA_STRING, "1YYN");
}

// Hooks placed inside the sequence check the state at moments that the final timeline cannot show:
// during the attribution registration and during the initialized event.
TEST_F(HalcyraStartup, MainThreadStepRunsInOrderInOneDrain) {
    using RevenueNotification = Notification<const std::string&, const AdInfo&>;
    // Counts how often SendAdData is registered on the interstitial, rewarded and banner revenue
    // notifications, in that order.
    auto registrations = [this] {
        std::vector<int> counts;
        for (RevenueNotification* n : {&mediation_->interstitial.revenuePaid,
                                       &mediation_->rewarded.revenuePaid, &mediation_->banner.revenuePaid})
            counts.push_back(n->Count(&Brisko::SingularAdDataSender::SendAdData));
        return counts;
    };
    attribution_->onRegister = [&] {
        EXPECT_EQ(registrations(), (std::vector<int>{0, 0, 0}))
            << "revenue is hooked after attribution starts";
        EXPECT_EQ(Halcyra::initializationStatus, InitializationStatus::Initializing);
    };
    int fired = 0;
    // Listeners must find the start-up finished: the status already reads initialized and the
    // revenue handlers are in place before the event fires.
    Halcyra::OnHalcyraInitialized.Add([&] {
        ++fired;
        Mark("test:OnHalcyraInitialized");
        EXPECT_TRUE(Halcyra::isInitialized());
        EXPECT_EQ(registrations(), (std::vector<int>{1, 1, 1}));
    });

    Launch();
    Step(0.25f, 8);
    FireReadyFromBackgroundThread();
    // Drops the lines logged up to now, so the timeline below holds only what the next single step
    // produces.
    capture_.Clear();
    Step(0.25f);

    // The order matters: attribution starts before revenue is hooked, and the event goes out
    // before the event tracker and the ads manager start. All of it happens in one drain, with no
    // frame in between.
    EXPECT_EQ(Timeline(), (std::vector<std::string>{
                              "[HALCYRA][INFO] Initializing Facebook SDK",
                              "social:Init",
                              "social:ActivateApp",
                              "[HALCYRA][INFO] Initializing Singular SDK",
                              "attribution:Initialize",
                              "attribution:RegisterApp",
                              READY_BANNER,
                              "test:OnHalcyraInitialized",
                              "[HALCYRA][INFO] Initialize Event Tracker",
                              "ads:PrepareManager",
                              "ads:Initialize(7)",
                          }));
    EXPECT_EQ(fired, 1);
    // The event lets go of its listeners after firing, so a listener is called for one start-up
    // only.
    EXPECT_TRUE(Halcyra::OnHalcyraInitialized.Empty());
    EXPECT_EQ(registrations(), (std::vector<int>{1, 1, 1}));
    EXPECT_TRUE(attribution_->recorder.CredentialsMatch(Brisko::Keys::HALCYRA_SINGULAR_API_KEY,
                                                        Brisko::Keys::HALCYRA_SINGULAR_SECRET_KEY));
    auto* host = attribution_->Host();
    ASSERT_NE(host, nullptr);
    EXPECT_EQ(host->gameObject->name, "SingularSDKObject");

    // A repeated ready notification still leaves each revenue handler registered once.
    attribution_->onRegister = nullptr;
    // The registration hook is cleared first because it expects counts of 0, while each handler is
    // now registered once. A handler added twice would send each ad's revenue twice.
    FireReadyFromBackgroundThread();
    Step(0.25f);
    EXPECT_EQ(registrations(), (std::vector<int>{1, 1, 1}));
}

// With initializeOnLoad off the manager is still prepared, but the start-up stops there and the
// ads:Initialize(7) entry is missing from the timeline.
TEST_F(HalcyraStartup, AdsManagerIsNotAskedToInitializeWhenInitializeOnLoadIsOff) {
    scope_.settings->adSettings->initializeOnLoad = false;
    Launch();
    Step(0.25f, 8);
    FireReadyFromBackgroundThread();
    Step(0.25f);
    std::vector<std::string> timeline = Timeline();
    EXPECT_EQ(timeline.back(), "ads:PrepareManager");
    EXPECT_EQ(std::count(timeline.begin(), timeline.end(), "ads:Initialize(7)"), 0);
}

// The banner is an Info message, so the Warning level hides it. The start-up itself must still
// finish, which the status check confirms.
TEST_F(HalcyraStartup, ReadyBannerIsLeftOutAtWarningLevel) {
    scope_.settings->logLevel = Brisko::LogLevel::Warning;
    Launch();
    Step(0.25f, 8);
    FireReadyFromBackgroundThread();
    Step(0.25f);
    EXPECT_TRUE(Halcyra::isInitialized());
    for (const std::string& line : capture_.Messages())
        EXPECT_EQ(line.find("================== Halcyra"), std::string::npos);
}

// Calls Initialize once before any frame and once during the delay. Both only warn; 3 + 5 steps
// then reach t = 2, past the automatic start, which has run exactly once.
TEST_F(HalcyraStartup, InitializeWithInitializeOnLaunchOnlyWarns) {
    Launch();
    Halcyra::Initialize();
    Step(0.25f, 3);
    Halcyra::Initialize();
    EXPECT_EQ(capture_.Count(
                  "[HALCYRA][WARN] initializeOnLaunch is true. Please do not call Initialize() manually."),
              2);
    EXPECT_EQ(CallCount("InitializeSdk"), 0);
    EXPECT_EQ(Halcyra::initializationStatus, InitializationStatus::NotInitialized);
    Step(0.25f, 5);
    EXPECT_EQ(CallCount("InitializeSdk"), 1) << "the automatic start is not disturbed";
}

// With initializeOnLaunch off, 5 s of game time start nothing. The manual call reaches the
// mediation SDK within the call itself, with no step needed, and a second call is stopped by the
// status before it can subscribe the ready handler again.
TEST_F(HalcyraStartup, ManualStartRunsAtOnceAndRefusesASecondCall) {
    scope_.settings->initializeOnLaunch = false;
    Launch();
    Step(0.25f, 20);
    EXPECT_EQ(CallCount("InitializeSdk"), 0) << "nothing starts by itself";

    Halcyra::Initialize();
    EXPECT_EQ(CallCount("InitializeSdk"), 1) << "without delay";
    Halcyra::Initialize();
    EXPECT_EQ(capture_.Count("[HALCYRA][WARN] Halcyra is already initialized or initializing!"), 1);
    EXPECT_EQ(CallCount("InitializeSdk"), 1);
    EXPECT_EQ(mediation_->sdkInitialized.Count(), 1);
}

// An empty id is refused before it reaches the stored preferences, mediation or attribution. A
// valid one goes to all three, so they agree on who the player is.
TEST_F(HalcyraStartup, SetUserIdStoresAndPassesItOnAndRefusesAnEmptyOne) {
    Launch();
    Halcyra::SetUserId("");
    EXPECT_TRUE(capture_.Contains("[HALCYRA][WARN] User ID is null or empty!"));
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("HalcyraUserId"));
    EXPECT_EQ(CallCount("SetUserId"), 0);
    EXPECT_TRUE(attribution_->recorder.Log().Records("customUserId").empty());

    Halcyra::SetUserId("player-42");
    EXPECT_EQ(engine::PlayerPrefs::GetString("HalcyraUserId"), "player-42");
    EXPECT_EQ(mediation_->UserId(), "player-42");
    auto ids = attribution_->recorder.Log().Records("customUserId");
    ASSERT_EQ(ids.size(), 1u);
    EXPECT_EQ(ids[0].fields, (platform::Fields{{"userId", std::string("player-42")}}));
    EXPECT_TRUE(capture_.Contains("[HALCYRA][INFO] User ID is set to player-42"));
}

TEST_F(HalcyraStartup, ASecondAttributionStartReplacesTheHost) {
    Launch();
    Halcyra::InitializeSingularSDK();
    auto* first = attribution_->Host();
    ASSERT_NE(first, nullptr);
    // The Ref has to be taken while the first host is alive. It turns false once the component is
    // destroyed, whereas the raw pointer could no longer be tested.
    engine::Ref<platform::attribution::AttributionHost> firstRef(first);
    Halcyra::InitializeSingularSDK();
    Step(0.02f);
    EXPECT_FALSE(firstRef) << "the earlier host component is removed";
    ASSERT_NE(attribution_->Host(), nullptr);
    EXPECT_EQ(attribution_->Host()->gameObject->name, "SingularSDKObject");
}

// One consent status and everything it must produce. withCountry tells whether the data processing
// options also carry a country and a state, both 0.
struct ConsentCase {
    std::int32_t status;
    bool consent;
    std::vector<std::string> options;
    bool withCountry;
    std::string ccpa;
};

// SdkWorld already brings the GoogleTest base class, so the parameter comes from
// WithParamInterface; TestWithParam would add a second one.
class HalcyraConsent : public sdk_test::SdkWorld, public ::testing::WithParamInterface<ConsentCase> {};

TEST_P(HalcyraConsent, StatusSetsFlagsOptionsAndPrivacyString) {
    const ConsentCase& c = GetParam();
    // Installs the vendors without a launch, so PrepareSettings runs alone and on this thread,
    // with no delay or queue involved.
    Brisko::Vendors::Install({mediation_, attribution_, social_});
    std::int32_t status = c.status;
    Halcyra::PrepareSettings(status);
    platform::mediation::ConsentFlags flags = mediation_->Consent();
    EXPECT_EQ(flags.hasUserConsent, c.consent);
    EXPECT_EQ(flags.doNotSell, !c.consent);
    EXPECT_EQ(flags.isAgeRestrictedUser, false);
    EXPECT_EQ(Brisko::Privacy::HAS_ATT_CONSENT, c.consent);
    EXPECT_EQ(Brisko::Privacy::CCPA_STRING, c.ccpa);
    auto records = social_->recorder.Log().Records("dataProcessingOptions");
    ASSERT_EQ(records.size(), 1u);
    platform::Fields expected{{"options", c.options}};
    // Without the country the record must hold the options field alone: leaving out country and
    // state is a different call from sending them as 0.
    if (c.withCountry) {
        expected.emplace_back("country", std::int64_t{0});
        expected.emplace_back("state", std::int64_t{0});
    }
    EXPECT_EQ(records[0].fields, expected);
}

// Of the statuses tried, only 4 grants consent: the options list is then empty, and the third
// character of the privacy string turns from Y to N. Statuses 0 and 3 give the same restricted
// result.
INSTANTIATE_TEST_SUITE_P(Statuses, HalcyraConsent,
                         ::testing::Values(ConsentCase{0, false, {"LDU"}, true, "1YYN"},
                                           ConsentCase{3, false, {"LDU"}, true, "1YYN"},
                                           ConsentCase{4, true, {}, false, "1YNN"}));

}  // namespace
