// Analytics_Init on the analytics SDK: started at scene start (on iOS by the answer to the tracking
// request), progression events "Level_<n>", the start event only once the SDK has started.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/ads/AdsGlue.h"
#include "game/flow/Analytics_Init.h"
#include "platform/analytics/standin/AnalyticsRecorder.h"

namespace {

using platform::analytics::AnalyticsRecorder;
using platform::analytics::AnalyticsSettings;
using platform::analytics::TrackingAuthorization;
using trailtown::Analytics_Init;

class AnalyticsGlue : public ::testing::Test {
protected:
    void SetUp() override { world_.BeginEmptyScene("GamePlay"); }
    // The platform and the installed glue are process-wide, so a test that changes them would
    // otherwise affect the ones that follow.
    void TearDown() override {
        engine::Application::SetPlatform(platform_);
        trailtown::InstallAdsGlue({});
    }

    // A load of the scene: the glue is created now and starts at the next frame.
    Analytics_Init& Load(AnalyticsSettings settings = {}) {
        // Only the first load creates the recorder. Later loads reuse it, so their events land in
        // the same log and any settings passed to them are ignored.
        if (!recorder_) {
            recorder_ = std::make_shared<AnalyticsRecorder>(settings);
            trailtown::InstallAdsGlue({recorder_, nullptr});
        }
        return *engine::GameObject::Create("GameController")->AddComponent<Analytics_Init>();
    }
    // Needs an earlier Load, because recorder_ is null until then.
    std::vector<platform::EventRecord> Events(const char* kind) const {
        return recorder_->Log().Records(kind);
    }

    // Read when the fixture is constructed, before a test body can switch the platform, so
    // TearDown has the right value to restore.
    engine::RuntimePlatform platform_ = engine::Application::Platform();
    engine::World world_;
    engine::Log::Capture log_;
    std::shared_ptr<AnalyticsRecorder> recorder_;
};

TEST_F(AnalyticsGlue, TheStartEventWaitsForTheSdkAndNamesTheLevelNumber) {
    Analytics_Init& glue = Load();
    EXPECT_EQ(Analytics_Init::Instance.Get(), &glue);
    glue.GA_SentLevelStartData(3);  // before the scene start
    // Asking for records of every kind also rules out a "progressionDropped" entry, so the glue
    // itself held the event back. The end events below behave differently.
    EXPECT_TRUE(recorder_->Log().Records().empty()) << "dropped, not even handed over";
    EXPECT_FALSE(log_.Contains("GA_ Data String Start : Level_3"));

    // The first step runs the component's start, which initializes the SDK at once when the
    // platform is not iOS.
    world_.Step(0.02f);
    ASSERT_TRUE(recorder_->IsInitialized());
    glue.GA_SentLevelStartData(3);
    auto sent = Events("progression");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].name, "Level_3");
    EXPECT_EQ(std::get<std::string>(*sent[0].Find("status")), "Start");
    EXPECT_TRUE(log_.Contains("GA_ Data String Start : Level_3"));
}

// Holds a pointer to the sending method, so that one test body covers both the complete and the
// fail event.
struct EndCase {
    const char* name;
    void (Analytics_Init::*send)(int);
    const char* status;
    const char* line;
};

class AnalyticsEndEvents : public AnalyticsGlue, public ::testing::WithParamInterface<EndCase> {};

TEST_P(AnalyticsEndEvents, GoToTheSdkWithoutTheCheckWhichDropsThemBeforeItStarts) {
    Analytics_Init& glue = Load();
    (glue.*GetParam().send)(12);
    // The recorder files an event that reaches it before initialization under a kind of its own,
    // which proves that the glue passed the call on.
    auto dropped = Events("progressionDropped");
    ASSERT_EQ(dropped.size(), 1u);
    EXPECT_EQ(dropped[0].name, "Level_12");

    world_.Step(0.02f);
    (glue.*GetParam().send)(12);
    auto sent = Events("progression");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].name, "Level_12");
    EXPECT_EQ(std::get<std::string>(*sent[0].Find("status")), GetParam().status);
    // Two lines for two calls: the glue logs the dropped event just as it logs the one that was
    // sent.
    EXPECT_EQ(log_.Count(GetParam().line), 2);
}

INSTANTIATE_TEST_SUITE_P(Statuses, AnalyticsEndEvents,
                         ::testing::Values(EndCase{"complete", &Analytics_Init::GA_SentLevelCompleteData,
                                                   "Complete", "GA_ Data String Complete :Level_12"},
                                           EndCase{"fail", &Analytics_Init::GA_SentLevelFailData, "Fail",
                                                   "GA_ Data String Fail :Level_12"}),
                         [](const auto& info) { return std::string(info.param.name); });

class TrackingAnswers : public AnalyticsGlue, public ::testing::WithParamInterface<TrackingAuthorization> {};

TEST_P(TrackingAnswers, OnIosEveryAnswerStartsTheSdk) {
    // Must come before the step below, in which the component starts and chooses between asking
    // for tracking and initializing directly.
    engine::Application::SetPlatform(engine::RuntimePlatform::IPhonePlayer);
    // With no preset answer the request stays open, so the test decides when the player replies.
    Analytics_Init& glue = Load({.dataDirectory = {}, .trackingAnswer = std::nullopt});
    world_.Step(0.02f);
    EXPECT_EQ(Events("trackingRequest").size(), 1u);
    EXPECT_FALSE(recorder_->IsInitialized()) << "not before the player has answered";
    // The step has already run the component's start, yet the event is still held back: what
    // counts is whether the SDK is initialized, not whether the scene has started.
    glue.GA_SentLevelStartData(1);
    EXPECT_TRUE(Events("progression").empty());

    // The glue is destroyed and a frame passes before the answer comes, so the continuation must
    // start the SDK without relying on the component that asked.
    engine::World::Current()->Destroy(glue.gameObject);  // the answer may outlive the scene
    world_.Step(0.02f);
    ASSERT_TRUE(recorder_->Answer(GetParam()));
    EXPECT_TRUE(recorder_->IsInitialized());
}

// Refusals are listed beside the consent because the answer only delays the SDK and never prevents
// it from starting.
INSTANTIATE_TEST_SUITE_P(Answers, TrackingAnswers,
                         ::testing::Values(TrackingAuthorization::NotDetermined,
                                           TrackingAuthorization::Restricted, TrackingAuthorization::Denied,
                                           TrackingAuthorization::Authorized),
                         [](const auto& info) {
                             return std::string(platform::analytics::TrackingAuthorizationName(info.param));
                         });

TEST_F(AnalyticsGlue, EachLoadReRegistersAndAsksTheSdkAgain) {
    Load();
    world_.Step(0.02f);
    // The first component is still in the world at this point, so Instance has to be overwritten
    // even though it is already set.
    Analytics_Init& second = Load();
    EXPECT_EQ(Analytics_Init::Instance.Get(), &second) << "the latest always takes over";
    world_.Step(0.02f);
    auto inits = Events("init");
    // The glue does not guard against a second initialization. It calls the SDK once per load, and
    // the recorder marks the repeat with "first" set to false.
    ASSERT_EQ(inits.size(), 2u);
    EXPECT_FALSE(std::get<bool>(*inits[1].Find("first")));
}

TEST_F(AnalyticsGlue, WithoutAnSdkNothingIsSentAndNothingBreaks) {
    // Load is bypassed here because it would install a recorder. The empty glue leaves the
    // component with no analytics SDK at all.
    trailtown::InstallAdsGlue({});
    auto& glue = *engine::GameObject::Create("GameController")->AddComponent<Analytics_Init>();
    world_.Step(0.02f);
    glue.GA_SentLevelStartData(1);
    glue.GA_SentLevelCompleteData(1);
    // The start event checks the SDK before it logs, so its line is missing. The complete event
    // logs without that check, so its line appears although nothing can be sent.
    EXPECT_FALSE(log_.Contains("GA_ Data String Start : Level_1"));
    EXPECT_TRUE(log_.Contains("GA_ Data String Complete :Level_1"));
}

}  // namespace
