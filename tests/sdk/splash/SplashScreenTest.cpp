// The splash screen: the two layouts (with and without a company logo), the move on to the game
// scene, and the real splash scene as the first scene of a launch.
#include "sdk/splash/SplashScreen.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/camera/Camera.h"
#include "engine/core/Application.h"
#include "engine/core/Content.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/render/Image.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTypes.h"
#include "sdk/core/HalcyraSettings.h"
#include "sdk/crosspromo/CrossPromoTypes.h"
#include "sdk/example/ExampleTypes.h"
#include "sdk/splash/SplashTypes.h"
#include "tests/engine/video/ClipFiles.h"
#include "tests/sdk/support/SettingsScope.h"
#include "tests/sdk/support/TempDir.h"

namespace {

using Brisko::SplashScreen;
using engine::Vector2;
using engine::ui::Image;
using engine::ui::RectTransform;

// Checks how the splash screen lays out its logos and how it hands over to the game scene. The
// fixture points the content root at a temporary folder holding one logo and one small game scene,
// then builds the splash objects by hand. Make fills in the settings and the component before
// activating it, so the layout is settled by the time Make returns. The transfer to the game scene
// takes effect in a later world step, so tests step before looking at the active scene. The last
// test does without the fixture and plays the packaged splash scene from launch to game.
class Splash : public ::testing::Test {
protected:
    void SetUp() override {
        // The content root is shared by the process. It is remembered here and put back in
        // TearDown, since later tests load their scenes and textures through it.
        root_ = engine::Content::Root();
        engine::Content::SetRoot(dir_.Path().string());
        engine::Image logo(8, 8, 4, 255);
        std::filesystem::create_directories(dir_.Path() / "resources/textures");
        // The tests refer to this file as textures/studio, without the resources folder and the
        // extension.
        ASSERT_TRUE(engine::WritePng((dir_.Path() / "resources/textures/studio.png").string(), logo));
        // The scene that gameSceneName = "TestGame" leads to; its one object lets a test see that
        // the scene really opened.
        dir_.Write("scenes/TestGame.json", R"({"objects": [{"name": "Game"}]})");
        engine::RegisterUiTypes();
        world_.BeginEmptyScene("Splash");
        canvas_ = engine::GameObject::Create("Canvas");
        canvas_->AddComponent<engine::ui::Canvas>();
    }
    void TearDown() override { engine::Content::SetRoot(root_); }

    // The rectangle is prepared first and handed over when the object is created, so the object
    // starts with its layout already set.
    Image* MakeImage(const std::string& name, Vector2 position, Vector2 size, Vector2 pivot) {
        auto rect = std::make_unique<RectTransform>();
        rect->anchoredPosition = position;
        rect->sizeDelta = size;
        rect->pivot = pivot;
        engine::GameObject* go = world_.CreateObject(name, std::move(rect));
        go->transform->SetParent(canvas_->transform, false);
        return go->AddComponent<Image>();
    }
    // The scene's layout: the publisher's logo above the cross, the company logo below.
    SplashScreen* Make(const std::string& companyLogo, float briskoHeight = 165) {
        // The settings have to be complete before the component is activated further down, since
        // the logo name decides the layout.
        settings_->companyLogo = companyLogo;
        settings_->gameSceneName = "TestGame";
        // The pivot is the middle of the bottom edge, so the logo grows upwards from y = 56
        // whatever its height. The company logo hangs from its top edge at -56. The cross is 64
        // high and reaches from -32 to 32, leaving a gap of 24 on either side.
        brisko_ = MakeImage("Brisko", {0, 56}, {480, briskoHeight}, {0.5f, 0});
        cross_ = MakeImage("Cross", {0, 0}, {64, 64}, {0.5f, 0.5f});
        company_ = MakeImage("Company", {0, -56}, {480, 240}, {0.5f, 1});
        engine::GameObject* go = engine::GameObject::Create("SplashScreen");
        // Kept inactive until the settings and the three images are assigned; once active, the
        // component needs them all.
        go->SetActive(false);
        auto* splash = go->AddComponent<SplashScreen>();
        splash->_settings = settings_;
        splash->_briskoLogoImage = brisko_;
        splash->_crossImage = cross_;
        splash->_companyLogoImage = company_;
        go->SetActive(true);
        return splash;
    }
    Vector2 BriskoPosition() const { return brisko_->GetRectTransform()->anchoredPosition; }

    sdk_test::SettingsScope scope_{Brisko::LogLevel::Info};
    sdk_test::TempDir dir_;
    engine::Log::Capture log_;
    engine::World world_;
    std::string root_;
    std::shared_ptr<Brisko::HalcyraSettings> settings_ = std::make_shared<Brisko::HalcyraSettings>();
    engine::GameObject* canvas_ = nullptr;
    Image *brisko_ = nullptr, *cross_ = nullptr, *company_ = nullptr;
};

TEST_F(Splash, WithACompanyLogoBothLogosAndTheCrossShowAsLaidOut) {
    Make("textures/studio");
    EXPECT_TRUE(brisko_->IsEnabled());
    EXPECT_TRUE(cross_->IsEnabled());
    EXPECT_TRUE(company_->IsEnabled());
    EXPECT_EQ(company_->sprite, "textures/studio");
    // The publisher's logo has not moved from where Make put it; with a company logo present the
    // scene's layout stands.
    EXPECT_EQ(BriskoPosition(), Vector2(0, 56));
    EXPECT_TRUE(log_.Messages().empty());
}

class SplashAlone : public Splash, public ::testing::WithParamInterface<float> {};

// With its pivot on the bottom edge, a logo is centred when that edge lies half its height below
// the middle. At a height of 165 the position is -82.5 and the logo reaches up to 82.5. The
// horizontal position stays at 0.
TEST_P(SplashAlone, WithoutACompanyLogoThePublishersLogoStandsAloneAtMinusHalfItsHeight) {
    Make("", GetParam());
    EXPECT_TRUE(brisko_->IsEnabled());
    EXPECT_FALSE(cross_->IsEnabled());
    EXPECT_FALSE(company_->IsEnabled());
    EXPECT_EQ(BriskoPosition(), Vector2(0, -0.5f * GetParam()));
    EXPECT_TRUE(log_.Messages().empty()) << "nothing is logged";
}

// More than one height shows that the offset is computed from the logo and is not a constant; 57
// gives -28.5, which a float holds exactly.
INSTANTIATE_TEST_SUITE_P(Heights, SplashAlone, ::testing::Values(165.0f, 200.0f, 57.0f));

// Ends in the same layout as an empty name, -82.5 being half of Make's default height of 165, but
// here the fallback is reported as an error.
TEST_F(Splash, ACompanyLogoThatIsNotThereFallsBackToThePublishersLogoAloneWithAnError) {
    Make("textures/missing");
    EXPECT_FALSE(company_->IsEnabled());
    EXPECT_FALSE(cross_->IsEnabled());
    EXPECT_EQ(BriskoPosition(), Vector2(0, -82.5f));
    EXPECT_TRUE(
        log_.Contains("[HALCYRA][ERROR] Company logo 'textures/missing' was not found among the resources; "
                      "showing the publisher's logo alone"));
}

TEST_F(Splash, TransferToGameSceneOpensTheSettingsGameScene) {
    SplashScreen* splash = Make("");
    // Only requests the change. The splash scene stays active until the world has been stepped, so
    // the caller can finish its frame with its objects still in place.
    splash->TransferToGameScene();
    EXPECT_EQ(world_.ActiveSceneName(), "Splash") << "at the end of the frame";
    world_.Step(1.0f / 60);
    EXPECT_EQ(world_.ActiveSceneName(), "TestGame");
    EXPECT_TRUE(engine::GameObject::Find("Game"));
    EXPECT_FALSE(engine::GameObject::Find("SplashScreen")) << "the splash scene is unloaded";
}

// A game scene name that cannot be opened, and how the resulting error line begins.
struct BadScene {
    const char* name;
    const char* error;
};

class SplashBadScene : public Splash, public ::testing::WithParamInterface<BadScene> {};

TEST_P(SplashBadScene, IsAnErrorAndTheSplashStays) {
    SplashScreen* splash = Make("");
    // Changed after the component is already active. This works because component and test share
    // one settings object, whose scene name is read at the transfer.
    settings_->gameSceneName = GetParam().name;
    splash->TransferToGameScene();
    world_.Step(1.0f / 60);
    EXPECT_EQ(world_.ActiveSceneName(), "Splash");
    bool found = false;
    // Looks through all error lines for one that starts with the expected text, so other errors
    // and the rest of the message do not matter.
    for (const std::string& line : log_.Messages(engine::LogType::Error))
        found = found || line.rfind(GetParam().error, 0) == 0;
    EXPECT_TRUE(found) << GetParam().error;
}

// The first two names are turned down by the SDK with its own prefix, the third by the engine when
// the scene is not found. The relative path would lead back to the existing TestGame file if it
// were followed, so its case shows that the form of the name is checked, not just whether a file
// is there.
INSTANTIATE_TEST_SUITE_P(
    Names, SplashBadScene,
    ::testing::Values(BadScene{"", "[HALCYRA][ERROR] No game scene to load: gameSceneName is not set"},
                      BadScene{"../scenes/TestGame",
                               "[HALCYRA][ERROR] gameSceneName '../scenes/TestGame' is not a scene name"},
                      BadScene{"Nowhere", "Scene 'Nowhere' couldn't be loaded"}));

// The packaged splash scene as the first scene: logos fade in, the SDK's start-up hooks run once it
// has loaded, and after the splash (under two seconds) the game scene opens.
TEST(SplashScene, IsShownThenOpensTheGameScene) {
    sdk_test::SettingsScope scope(Brisko::LogLevel::Info);
    scope.settings->companyLogo = "textures/company_logo";
    scope.settings->gameSceneName = "HalcyraTest";
    engine::RegisterUiTypes();
    engine::RegisterCameraTypes();
    engine::RegisterGraphicsTypes();
    Brisko::RegisterSplashComponents();
    Brisko::RegisterExampleComponents();
    Brisko::RegisterCrossPromoComponents();
    // Launch state and hooks are static and may be left over from earlier tests. Resetting them
    // makes the load below count as the first scene of a launch and leaves the hook added here as
    // the one that runs.
    engine::Application::ResetLaunch();
    engine::Application::ClearAfterFirstSceneLoadHooks();
    video_test::FfmpegInstalled ffmpeg;  // the test scene after the splash plays its trailer
    std::string hookScene;
    engine::World world;
    // Notes which scene is active when the hook runs. It captures local variables by reference, so
    // it must not stay registered after this test.
    engine::Application::AddAfterFirstSceneLoadHook([&] { hookScene = world.ActiveSceneName(); });
    std::string error;
    ASSERT_TRUE(world.LoadSceneNow("Splash", &error)) << error;
    // Checked without a step in between: the hook has already run by the time LoadSceneNow
    // returns.
    EXPECT_EQ(hookScene, "Splash") << "the SDK's automatic start begins on the splash";
    auto* company = engine::GameObject::Find("CompanyLogo")->GetComponent<Image>();
    EXPECT_TRUE(company->IsEnabled());
    EXPECT_EQ(company->sprite, "textures/company_logo");
    auto* logos = engine::GameObject::Find("Logos")->GetComponent<engine::ui::CanvasGroup>();
    double t = 0;
    float brightest = 0;
    // The five-second limit keeps a splash that does not move on from looping forever; the scene
    // check after the loop then reports it.
    while (world.ActiveSceneName() == "Splash" && t < 5) {
        world.Step(1.0f / 60);
        t += 1.0 / 60;
        // The scene is checked again because the step may just have opened the game scene. The
        // splash objects are unloaded then, and logos must not be read any more.
        if (world.ActiveSceneName() == "Splash") brightest = std::max(brightest, logos->alpha);
    }
    EXPECT_EQ(world.ActiveSceneName(), "HalcyraTest");
    // Fade in, hold, fade out: under a second, so the player is in the game soon (the SDK's start-up
    // delay, begun on the splash, goes on in the game scene).
    EXPECT_GT(t, 0.85);
    // At 60 frames a second the two limits allow roughly 51 to 60 frames on the splash.
    EXPECT_LT(t, 1.0);
    // Reaching exactly 1 shows that the fade-in completes before the fade-out begins.
    EXPECT_EQ(brightest, 1.0f);
    // Removes the hook while the variables it refers to still exist.
    engine::Application::ClearAfterFirstSceneLoadHooks();
}

}  // namespace
