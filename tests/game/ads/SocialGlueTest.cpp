// FB_init_SDK on the social SDK: app activations once initialization has ended well and at every
// resume, none for a scene reload; a failing SDK is logged, never thrown at the game.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/ads/AdsGlue.h"
#include "game/ads/FB_init_SDK.h"
#include "platform/social/standin/SocialRecorder.h"

namespace {

using platform::social::InitOutcome;
using platform::social::SocialRecorder;
using trailtown::FB_init_SDK;

class SocialGlue : public ::testing::Test {
protected:
    void SetUp() override { world_.BeginEmptyScene("GamePlay"); }
    // The frame rate is restored along with the platform, because the glue changes it on iOS and
    // it is shared by the whole process.
    void TearDown() override {
        engine::Application::SetPlatform(platform_);
        engine::Application::SetTargetFrameRate(frameRate_);
        trailtown::InstallAdsGlue({});
    }

    // The recorder has to be installed before the component is added, since adding it already
    // triggers the initialization.
    void Start(InitOutcome outcome) {
        social_ = std::make_shared<SocialRecorder>(
            platform::social::SocialSettings{.dataDirectory = {}, .initOutcome = outcome});
        trailtown::InstallAdsGlue({nullptr, social_});
        AddGlue();
    }
    // Adds another copy without touching the installed SDK, which lets a test imitate a scene
    // reload.
    static void AddGlue() { engine::GameObject::Create("FB_init_SDK")->AddComponent<FB_init_SDK>(); }
    std::size_t Count(const char* kind) const { return social_->Log().Records(kind).size(); }

    // Both values are captured at construction, before Start or a test body can change them.
    engine::RuntimePlatform platform_ = engine::Application::Platform();
    int frameRate_ = engine::Application::TargetFrameRate();
    engine::World world_;
    engine::Log::Capture log_;
    std::shared_ptr<SocialRecorder> social_;
};

struct OutcomeCase {
    const char* name;
    InitOutcome outcome;
    std::size_t activations;
};

class SocialStart : public SocialGlue, public ::testing::WithParamInterface<OutcomeCase> {};

// No frame is stepped here: initialization, and the activation when it succeeds, have happened by
// the time Start returns.
TEST_P(SocialStart, ActivatesTheAppOnlyWhenInitializationSucceeded) {
    Start(GetParam().outcome);
    EXPECT_EQ(Count("init"), 1u);
    EXPECT_EQ(Count("activateApp"), GetParam().activations);
}

// Each outcome other than success expects zero activations. In the throwing case the exception
// must also stay inside the glue, or Start itself would fail the test.
INSTANTIATE_TEST_SUITE_P(Outcomes, SocialStart,
                         ::testing::Values(OutcomeCase{"succeeds", InitOutcome::Succeeds, 1},
                                           OutcomeCase{"fails", InitOutcome::Fails, 0},
                                           OutcomeCase{"throws", InitOutcome::Throws, 0},
                                           OutcomeCase{"still_waiting", InitOutcome::Waits, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SocialGlue, AThrowingSdkIsLoggedAsAnError) {
    Start(InitOutcome::Throws);
    EXPECT_TRUE(log_.Contains("Social SDK initialization failed: social SDK initialization failed"));
}

TEST_F(SocialGlue, ALateInitializationActivatesTheAppWhenItEnds) {
    Start(InitOutcome::Waits);
    // The activation is expected without a step in between, so it has to come from the completion
    // itself and not from a later frame.
    ASSERT_TRUE(social_->CompleteInit(true));
    EXPECT_EQ(Count("activateApp"), 1u);
}

TEST_F(SocialGlue, EveryResumeActivatesTheAppAndAReloadDoesNot) {
    Start(InitOutcome::Succeeds);
    world_.Step(0.02f);
    world_.SendApplicationPause(true);
    world_.SendApplicationPause(false);
    // One activation from the initialization and one from the resume; the pause adds none.
    EXPECT_EQ(Count("activateApp"), 2u);

    AddGlue();  // the copy a reload of the scene brings
    world_.Step(0.02f);
    EXPECT_EQ(Count("init"), 1u);
    EXPECT_EQ(Count("activateApp"), 2u);
    // By the end of the step the second copy has removed itself, having neither initialized the
    // SDK again nor activated the app.
    EXPECT_EQ(world_.FindObjectsOfType<FB_init_SDK>().size(), 1u);
    world_.SendApplicationPause(false);
    // Three and not four: a surviving second copy would have reported this resume too.
    EXPECT_EQ(Count("activateApp"), 3u) << "the first copy keeps reporting";
}

TEST_F(SocialGlue, AResumeBeforeTheSdkHasStartedReportsNothing) {
    Start(InitOutcome::Waits);
    world_.Step(0.02f);
    // The component is alive and receives the resume, so it must check that the SDK is initialized
    // before it reports.
    world_.SendApplicationPause(false);
    EXPECT_EQ(Count("activateApp"), 0u);
}

TEST_F(SocialGlue, OnIosTheFrameRateIsCappedAtSixty) {
    engine::Application::SetPlatform(engine::RuntimePlatform::IPhonePlayer);
    // Set to a value other than 60, so the result can only come from the glue. The platform is
    // also switched before Start, because the cap is applied while the component is being added.
    engine::Application::SetTargetFrameRate(-1);
    Start(InitOutcome::Succeeds);
    EXPECT_EQ(engine::Application::TargetFrameRate(), 60);
}

}  // namespace
