// The SDK's test scene, loaded from its scene file against the scripted mediation stand-in: every
// button bound, the live labels, the loading canvas around full-screen ads, the plug-in warnings,
// the stage events, and a log level the per-frame polling never leaves changed.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTypes.h"
#include "sdk/crosspromo/CPButton.h"
#include "sdk/crosspromo/CPVideoList.h"
#include "sdk/crosspromo/CrossPromoTypes.h"
#include "sdk/events/EventTracker.h"
#include "sdk/example/ExampleTypes.h"
#include "sdk/example/HalcyraTestBinding.h"
#include "sdk/example/HalcyraTestScript.h"
#include "sdk/example/Rotate.h"
#include "tests/engine/video/ClipFiles.h"
#include "tests/sdk/support/AdsWorld.h"

namespace {

using Brisko::AdsManager;
using Brisko::HalcyraTestScript;
using engine::ui::Button;
using sdk_test::AD_RV_UNIT;
using sdk_test::AdFormat;

class TestScene : public sdk_test::AdsWorld {
protected:
    void SetUp() override {
        AdsWorld::SetUp();
        // The component types are registered before the load, because the scene file's objects are
        // built from them.
        engine::RegisterUiTypes();
        engine::RegisterCameraTypes();
        engine::RegisterGraphicsTypes();
        Brisko::RegisterCrossPromoComponents();
        Brisko::RegisterExampleComponents();
        std::string error;
        ASSERT_TRUE(world_.LoadSceneNow("HalcyraTest", &error)) << error;
        Step(0.25f);  // Start
        script_ = engine::FindObjectOfType<HalcyraTestScript>();
        // The tests use script_ without checking it again, so a scene lacking the script has to
        // stop here.
        ASSERT_TRUE(script_);
    }
    void TearDown() override {
        // The delegates are static, and the plug-in test sets them to lambdas that capture its
        // local variables by reference. Left in place, they would refer to variables that no
        // longer exist when a later test clicks a button.
        HalcyraTestScript::LinkLogoToRectTransformDelegate = nullptr;
        HalcyraTestScript::ShowPlayOnDelegate = nullptr;
        HalcyraTestScript::HidePlayOnDelegate = nullptr;
        HalcyraTestScript::ReviewRequestReview = nullptr;
        Brisko::CPVideoList::ClearResources();
        AdsWorld::TearDown();
    }

    // A missing object is reported and gives null. Label, Pressable and Click use the result
    // directly, so they must be given the name of an active object that carries a Button.
    Button* ButtonNamed(const std::string& name) {
        engine::GameObject* go = engine::GameObject::Find(name);
        EXPECT_TRUE(go) << name;
        return go ? go->GetComponent<Button>() : nullptr;
    }
    std::string Label(const std::string& button) {
        return ButtonNamed(button)->GetComponentInChildren<engine::ui::Text>()->text;
    }
    bool Pressable(const std::string& button) { return ButtonNamed(button)->IsInteractable(); }
    // Runs the click handlers directly and does not look at IsInteractable, so a disabled button
    // would run its operation too. Tests that care about the disabled state ask Pressable
    // separately.
    void Click(const std::string& button) { ButtonNamed(button)->onClick.Invoke(); }
    bool LoadingCanvasShown() {
        return engine::GameObject::Find("LoadingCanvas") != nullptr;  // Find skips inactive objects
    }
    // Counts records of whatever kind by name alone; the comparison adds 1 for a match and 0
    // otherwise.
    int AttributionEvents(const std::string& name) const {
        int n = 0;
        for (const auto& r : attribution_->recorder.Log().Records())
            n += r.name == name;
        return n;
    }

    video_test::FfmpegInstalled ffmpeg_;  // the trailer plays as in the program
    HalcyraTestScript* script_ = nullptr;
};

TEST_F(TestScene, EveryPanelButtonIsBoundToOneOfTheOperations) {
    std::set<std::string> operations;
    int buttons = 0;
    for (Button* b : world_.FindObjectsOfType<Button>()) {
        // Cross-promotion buttons have no place among the panel's operations and are left out of
        // both the count and the binding check.
        if (b->GetComponent<Brisko::CPButton>()) continue;
        ++buttons;
        auto* binding = b->GetComponent<Brisko::HalcyraTestBinding>();
        ASSERT_TRUE(binding) << b->gameObject->name;
        EXPECT_TRUE(binding->IsBound()) << b->gameObject->name;
        // Exactly one listener means the binding attached itself once and nothing else handles the
        // click.
        EXPECT_EQ(b->onClick.Count(), 1) << b->gameObject->name;
        // The set merges duplicates. Sixteen buttons with sixteen distinct operations therefore
        // means that no two buttons share one.
        operations.insert(binding->operation);
    }
    EXPECT_EQ(buttons, 16);
    EXPECT_EQ(operations.size(), 16u) << "every operation has its button";
    for (const std::string& line : capture_.Messages(engine::LogType::Error))
        EXPECT_EQ(line.find("HalcyraTestBinding"), std::string::npos) << line;
}

TEST_F(TestScene, ABindingToAnUnknownOperationIsAnError) {
    engine::GameObject* go = engine::GameObject::Create("Stray");
    // The object stays inactive while the binding's target and operation are filled in. Activating
    // it then makes the binding look up a complete configuration; on an active object it could run
    // with the fields still empty.
    go->SetActive(false);
    go->AddComponent<Button>();
    auto* binding = go->AddComponent<Brisko::HalcyraTestBinding>();
    binding->target = script_;
    binding->operation = "Ads_ShowEverything";
    go->SetActive(true);
    EXPECT_FALSE(binding->IsBound());
    EXPECT_TRUE(capture_.Contains("HalcyraTestBinding on 'Stray': no operation 'Ads_ShowEverything'"));
    // The script itself also turns the unknown name down and reports it by returning false,
    // without needing a binding.
    EXPECT_FALSE(script_->Invoke("Ads_ShowEverything", 0));
}

TEST_F(TestScene, BeforeTheAdsExistTheButtonsWaitWithLoadingLabels) {
    // No ad has been loaded and the manager has not been started. The step gives the polling a
    // frame in which to write the labels.
    Step(0.25f);
    EXPECT_EQ(Label("ShowInterstitialButton"), "Loading Interstitial..");
    EXPECT_FALSE(Pressable("ShowInterstitialButton"));
    EXPECT_EQ(Label("ShowRewardedButton"), "Loading Rewarded..");
    EXPECT_FALSE(Pressable("ShowRewardedButton"));
    EXPECT_FALSE(Pressable("ShowBannerButton"));
    EXPECT_FALSE(Pressable("HideBannerButton"));
    EXPECT_EQ(Label("InitializeButton"), "Initialize Ads Manager");
    EXPECT_TRUE(Pressable("InitializeButton"));
}

TEST_F(TestScene, AfterTheStartTheFirstButtonReadsAdsManagerInitialized) {
    Click("InitializeButton");
    mediation_->FireSdkInitialized();
    AdsManager::PrepareManager();
    Step(0.25f, 20);
    EXPECT_EQ(Label("InitializeButton"), "Ads Manager Initialized");
    EXPECT_FALSE(Pressable("InitializeButton"));
}

TEST_F(TestScene, ALoadedInterstitialWaitsOutThePacingThenCanBeShown) {
    StartAndSettle();
    StepTo(26.25);
    Loaded(AdFormat::Interstitial);
    Step(0.25f);  // polled at 26.5 s: 3.5 s of the 30 s interval left
    EXPECT_EQ(Label("ShowInterstitialButton"), "Waiting for 3.50 seconds..");
    EXPECT_FALSE(Pressable("ShowInterstitialButton"));
    // The polled time is now past the 30 s interval, so the countdown gives way to the show label
    // and the button opens up.
    StepTo(30.25);
    EXPECT_EQ(Label("ShowInterstitialButton"), "Show Interstitial");
    EXPECT_TRUE(Pressable("ShowInterstitialButton"));
}

// At any moment one of the two buttons is pressable, namely the one whose action would change
// something. A click changes the banner at once, but the buttons follow at the next polled frame,
// hence the step after each click.
TEST_F(TestScene, TheBannerButtonsFollowWhetherTheBannerIsShown) {
    StartAndSettle();
    ASSERT_TRUE(AdsManager::IsBannerDisplayed()) << "shown on load";
    EXPECT_FALSE(Pressable("ShowBannerButton"));
    EXPECT_TRUE(Pressable("HideBannerButton"));
    Click("HideBannerButton");
    Step(0.25f);
    EXPECT_TRUE(Pressable("ShowBannerButton"));
    EXPECT_FALSE(Pressable("HideBannerButton"));
    Click("ShowBannerButton");
    Step(0.25f);
    EXPECT_FALSE(Pressable("ShowBannerButton"));
    EXPECT_TRUE(Pressable("HideBannerButton"));
}

TEST_F(TestScene, TheLoadingCanvasCoversTheSceneWhileAFullScreenAdIsUp) {
    StartAndSettle();
    // At 31 s the 30 s pacing interval is over, so the interstitial may be shown as soon as it has
    // loaded.
    StepTo(31);
    Loaded(AdFormat::Interstitial);
    Step(0.25f);
    EXPECT_FALSE(LoadingCanvasShown());
    Click("ShowInterstitialButton");
    // No step lies between the click and this check: the canvas has to be up before the next
    // frame, and it goes just as directly when the ad reports itself hidden.
    EXPECT_TRUE(LoadingCanvasShown());
    EXPECT_TRUE(capture_.Contains("[HALCYRA][INFO] SHOW LOADING CANVAS"));
    mediation_->FireHidden(AdFormat::Interstitial, sdk_test::AD_IS_UNIT);
    EXPECT_FALSE(LoadingCanvasShown());
    EXPECT_TRUE(capture_.Contains("[HALCYRA][INFO] HIDE LOADING CANVAS AFTER AD"));

    Loaded(AdFormat::Rewarded);
    // Loading the ad logs this line by itself, before the polling has had a frame; a count of one
    // also rules out a callback registered twice.
    EXPECT_EQ(capture_.Count("[HALCYRA][INFO] REWARED IS READY"), 1);
    Step(0.25f);
    Click("ShowRewardedButton");
    EXPECT_TRUE(LoadingCanvasShown());
    // The reward arrives before the hidden event, and the canvas is expected to be gone after the
    // latter.
    mediation_->FireReward(AD_RV_UNIT, {"coins", 1});
    EXPECT_TRUE(capture_.Contains("[HALCYRA][INFO] -- Your Reward --"));
    mediation_->FireHidden(AdFormat::Rewarded, AD_RV_UNIT);
    EXPECT_FALSE(LoadingCanvasShown());
}

TEST_F(TestScene, ItsCallbacksAreNeverRegisteredTwice) {
    script_->Start();  // a second start, as after re-enabling
    // Fires the event by hand instead of showing an ad. Had the second Start subscribed again, one
    // event would log the line twice.
    AdsManager::OnBeforeInterstitial.Invoke();
    EXPECT_EQ(capture_.Count("[HALCYRA][INFO] SHOW LOADING CANVAS"), 1);
}

// One button and the warning expected when its plug-in is absent, without the log prefix, which
// the test adds.
struct MissingPlugin {
    const char* button;
    const char* warning;
};

class TestScenePlugin : public TestScene, public ::testing::WithParamInterface<MissingPlugin> {};

// The same button is clicked twice. With no delegate set, the first click logs one warning; with
// the delegates set, the second makes one call and leaves the warning count at one.
TEST_P(TestScenePlugin, AMissingPluginIsAWarningAndAPresentOneIsCalled) {
    Click(GetParam().button);
    EXPECT_EQ(capture_.Count(std::string("[HALCYRA][WARN] ") + GetParam().warning), 1);

    int calls = 0;
    engine::ui::RectTransform* anchor = nullptr;
    engine::ui::Canvas* canvas = nullptr;
    // All four delegates are set whichever button is under test, and they share one counter. A
    // count of exactly one therefore also shows that a click does not reach a second delegate.
    HalcyraTestScript::LinkLogoToRectTransformDelegate = [&](engine::ui::RectTransform* r,
                                                             engine::ui::Canvas* c) {
        ++calls;
        anchor = r;
        canvas = c;
    };
    HalcyraTestScript::ShowPlayOnDelegate = [&] { ++calls; };
    HalcyraTestScript::HidePlayOnDelegate = [&] { ++calls; };
    HalcyraTestScript::ReviewRequestReview = [&] { ++calls; };
    Click(GetParam().button);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(capture_.Count(std::string("[HALCYRA][WARN] ") + GetParam().warning), 1) << "no second warning";
    // Of the four delegates, this one alone takes arguments, so anchor and canvas stay null for
    // the other buttons.
    if (std::string(GetParam().button) == "PlayOnPositionButton") {
        EXPECT_EQ(anchor, script_->_playonAdUnitAnchor.Get());
        ASSERT_TRUE(canvas);
        EXPECT_EQ(canvas->gameObject->name, "TestCanvas");
    }
}

INSTANTIATE_TEST_SUITE_P(Buttons, TestScenePlugin,
                         ::testing::Values(MissingPlugin{"PlayOnPositionButton", "PlayOn is not implemented"},
                                           MissingPlugin{"ShowPlayOnButton", "PlayOn is not implemented"},
                                           MissingPlugin{"HidePlayOnButton", "PlayOn is not implemented"},
                                           MissingPlugin{"ReviewButton", "Review is not implemented"}));

TEST_F(TestScene, TheStageButtonsReportTriedAndClearedStages) {
    // The status is set by hand, without a real start-up, and before Initialize: a tracker
    // initialized while the SDK counts as started is active at once and sends the Try and Clear
    // events.
    Brisko::Halcyra::initializationStatus = Brisko::InitializationStatus::Initialized;
    Brisko::EventTracker::Initialize();
    Click("TryStageButton");
    Click("ClearStageButton");
    EXPECT_EQ(AttributionEvents("Try"), 1);
    EXPECT_EQ(AttributionEvents("Clear"), 1);
    // One press of the clear button gives two records, Clear and the milestone Stage10.
    EXPECT_EQ(AttributionEvents("Stage10"), 1) << "stage 10 is a milestone";
    // The status is static and would otherwise leave the SDK looking started to the next test.
    Brisko::Halcyra::initializationStatus = Brisko::InitializationStatus::NotInitialized;
}

TEST_F(TestScene, TheOtherButtonsReachTheAdsManagerAndTheMediationSdk) {
    StartAndSettle();
    Click("MediationDebuggerButton");
    EXPECT_EQ(CallCount("ShowMediationDebugger"), 1);
    // The disabling clicks take effect on the manager immediately and are checked without a step;
    // the labels further down need one.
    Click("DisableBannerButton");
    Click("DisableRewardedButton");
    Click("DisableInterstitialButton");
    EXPECT_FALSE(AdsManager::IsAdTypeActive(Brisko::AdType::Banner));
    EXPECT_FALSE(AdsManager::IsAdTypeActive(Brisko::AdType::Rewarded));
    EXPECT_FALSE(AdsManager::IsAdTypeActive(Brisko::AdType::Interstitial));
    Click("AppSettingsButton");  // nothing to open on this platform; must simply not fail
    Step(0.25f);
    // With their ad types disabled, both show buttons fall back to the loading text they had
    // before any ad existed.
    EXPECT_EQ(Label("ShowInterstitialButton"), "Loading Interstitial..");
    EXPECT_EQ(Label("ShowRewardedButton"), "Loading Rewarded..");
}

class TestSceneLogLevel : public TestScene, public ::testing::WithParamInterface<Brisko::LogLevel> {};

// Eight polled frames must leave the log level as it was set and must not write the information
// line that the same readiness query writes when called from elsewhere. Running it at five levels
// shows that the level found is put back, not a fixed one.
TEST_P(TestSceneLogLevel, ThePollingNeverLeavesTheLevelChanged) {
    // Written straight into the settings object and read back below through the static accessor.
    scope_.settings->logLevel = GetParam();
    capture_.Clear();
    Step(0.25f, 8);
    EXPECT_EQ(Brisko::HalcyraSettings::GetLogLevel(), GetParam());
    for (const std::string& line : capture_.Messages())
        EXPECT_EQ(line.find("is called but"), std::string::npos)
            << "the polling writes no information lines: " << line;
    // At the quieter levels the query has no information line to write, so this counter-check
    // would find nothing. Where it applies, it proves that the silence above comes from the
    // polling and not from the query.
    if (GetParam() >= Brisko::LogLevel::Info) {
        AdsManager::IsInterstitialReady();  // the same query outside the polling is logged
        EXPECT_EQ(capture_.Messages().back().find("[HALCYRA][INFO] IsInterstitialReady is called but"), 0u);
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, TestSceneLogLevel,
                         ::testing::Values(Brisko::LogLevel::Debug, Brisko::LogLevel::Info,
                                           Brisko::LogLevel::Warning, Brisko::LogLevel::Error,
                                           Brisko::LogLevel::None));

// The yaw follows 60 * sin(t) degrees with t in seconds since the level loaded, used as radians:
// at t = 1 it is about 50.5 degrees. Twelve steps cover three seconds.
TEST_F(TestScene, TheModelSwingsSixtyDegreesEachWay) {
    engine::Transform* model = engine::GameObject::Find("Model")->transform;
    for (int i = 0; i < 12; ++i) {
        Step(0.25f);
        float t = engine::Time::TimeSinceLevelLoad();
        engine::Vector3 forward = model->GetRotation() * engine::Vector3(0, 0, 1);
        // Turns the rotated forward vector into a heading: 0 along +Z, positive towards +X. The
        // factor converts radians to degrees.
        float yaw = std::atan2(forward.x, forward.z) * 180.0f / 3.14159265f;
        EXPECT_NEAR(yaw, 60.0f * std::sin(t), 0.05f) << "t = " << t;
        // A forward vector that stays level shows that the model turns about the vertical axis
        // without tilting.
        EXPECT_NEAR(forward.y, 0.0f, 1e-5f);
    }
}

}  // namespace
