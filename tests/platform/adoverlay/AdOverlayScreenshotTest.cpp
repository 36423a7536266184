// The ads on real pixels at 720x1280 (SDL's offscreen driver): the full-screen ads cover every pixel
// of the game, their buttons are where the pointer pass says, and the banner is the bottom strip.
// The pictures are written to the build tree for a person to look at.
#include <filesystem>

#include "engine/core/GameObject.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRenderer.h"
#include "tests/engine/render/RenderTestSupport.h"
#include "tests/platform/adoverlay/AdOverlayTestSupport.h"

namespace adoverlaytest {
namespace {

using engine::test::Near;
using engine::test::Rgb;
using engine::test::ToRgb;

constexpr int W_PX = 720;
constexpr int H_PX = 1280;
constexpr Color CLEAR = Color(1, 0, 1);  // no ad colour is this magenta
constexpr Color GRASS = Color::FromHex(0x5CB85C);
constexpr Color ROAD = Color::FromHex(0xD9D4CC);

class AdOverlayScreenshotTest : public AdOverlayTest {
protected:
    static void SetUpTestSuite() {
        engine::test::OpenOffscreen("ad overlay", W_PX, H_PX, device_, renderer_);
    }
    static void TearDownTestSuite() {
        renderer_.reset();
        device_.reset();
    }
    void SetUp() override {
        AdOverlayTest::SetUp();
        ASSERT_FALSE(device_->IsHeadless()) << "no GL context on the offscreen driver";
        ASSERT_EQ(device_->Width(), W_PX);
        ASSERT_EQ(device_->Height(), H_PX);
        Start();
    }

    // A stand-in for the game's picture under the ads: grass, a road and the level label.
    void Backdrop() {
        Canvas* game = MakeCanvas("Game", 0);
        MakeImage("Grass", game, Filling(), GRASS);
        MakeImage("Road", game, Centered({720, 220}, {0, 80}), ROAD);
        auto* label = MakeNode("Level", game, {{0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -40}, {400, 80}})
                          ->AddComponent<engine::ui::Text>();
        label->text = "Level-01";
        label->fontSize = 52;
        label->outline = true;
    }

    engine::Image Shoot(const std::string& file) {
        engine::ui::UiRenderer ui(*renderer_);
        renderer_->BeginFrame(CLEAR);
        ui.Draw(W());
        renderer_->EndFrame();
        engine::Image frame;
        EXPECT_TRUE(device_->ReadPixels(frame));
        std::filesystem::create_directories(TRAILTOWN_SCREENSHOT_DIR);
        std::string error;
        EXPECT_TRUE(engine::WritePng(std::string(TRAILTOWN_SCREENSHOT_DIR) + "/" + file, frame, &error))
            << error;
        return frame;
    }
    // Origin bottom-left, as the UI and Input count.
    static Rgb At(const engine::Image& frame, float x, float y) {
        return engine::test::PixelAt(frame, static_cast<int>(x), H_PX - 1 - static_cast<int>(y));
    }
    static int CountNear(const engine::Image& frame, Rgb colour) {
        int n = 0;
        for (int y = 0; y < H_PX; ++y)
            for (int x = 0; x < W_PX; ++x)
                n += Near(engine::test::PixelAt(frame, x, y), colour, 8) ? 1 : 0;
        return n;
    }

    // Beside the card, on the game's road and grass, only the ad's background shows.
    static void ExpectGameHidden(const engine::Image& frame) {
        for (float y : {720.0f, 400.0f})
            for (Rgb game : {ToRgb(GRASS), ToRgb(ROAD)})
                EXPECT_FALSE(Near(At(frame, 10, y), game, 12)) << y;
    }

    static inline std::unique_ptr<GraphicsDevice> device_;
    static inline std::unique_ptr<Renderer> renderer_;
};

TEST_F(AdOverlayScreenshotTest, Interstitial) {
    Backdrop();
    LoadAndShow(AdFormat::Interstitial);
    Idle(2.6);
    ASSERT_TRUE(overlay_->CloseVisible());
    engine::Image frame = Shoot("ad-interstitial.png");
    EXPECT_EQ(CountNear(frame, ToRgb(CLEAR)), 0) << "the ad covers the whole screen";
    ExpectGameHidden(frame);
    engine::ui::UiRect cta = overlay_->CallToActionScreenRect();
    EXPECT_TRUE(Near(At(frame, cta.x + 40, cta.Center().y), ToRgb(Color::FromHex(0x27AE60)), 6));
    engine::ui::UiRect close = overlay_->CloseScreenRect();
    Rgb ring = At(frame, close.x + 12, close.Center().y);
    Rgb beside = At(frame, close.x - 12, close.Center().y);
    EXPECT_LT(engine::test::Brightness(ring) + 150, engine::test::Brightness(beside)) << "dark close button";
}

TEST_F(AdOverlayScreenshotTest, RewardedMidCountdown) {
    Backdrop();
    LoadAndShow(AdFormat::Rewarded);
    Idle(2.0);
    ASSERT_EQ(overlay_->CountdownText(), "Reward in 3…");
    engine::Image frame = Shoot("ad-rewarded.png");
    EXPECT_EQ(CountNear(frame, ToRgb(CLEAR)), 0);
    ExpectGameHidden(frame);
    // The countdown pill is dark at its ends, its label light in the middle.
    int light = 0;
    for (int x = 360 - 120; x < 360 + 120; ++x)
        for (int y = 1280 - 24 - 64; y < 1280 - 24; ++y)
            light += engine::test::Brightness(At(frame, static_cast<float>(x), static_cast<float>(y))) > 700
                         ? 1
                         : 0;
    EXPECT_GT(light, 200) << "the countdown label is drawn";
    EXPECT_LT(engine::test::Brightness(At(frame, 360 - 160, 1280 - 56)), 450);
}

TEST_F(AdOverlayScreenshotTest, Banner) {
    Backdrop();
    standIn_->CreateBanner(BANNER, BannerPosition::BottomCenter);
    standIn_->ShowBanner(BANNER);
    Idle(0.3);
    engine::Image frame = Shoot("ad-banner.png");
    EXPECT_TRUE(Near(At(frame, 540, 8), {255, 255, 255}, 4)) << "the strip at the bottom";
    EXPECT_TRUE(Near(At(frame, 540, 106), ToRgb(GRASS), 4)) << "the game right above it";
    EXPECT_TRUE(Near(At(frame, 600, 50), ToRgb(Color::FromHex(0x27AE60)), 6)) << "its GET button";
    EXPECT_GT(CountNear(frame, ToRgb(GRASS)), 720 * 800) << "the rest is the game";
}

TEST_F(AdOverlayScreenshotTest, Debugger) {
    Backdrop();
    standIn_->InitializeSdk({INTER, REWARDED, BANNER});
    standIn_->LoadInterstitial(INTER);
    standIn_->CreateBanner(BANNER, BannerPosition::BottomCenter);
    standIn_->ShowBanner(BANNER);
    Idle(0.3);
    standIn_->ShowMediationDebugger();
    Idle(0.05);
    ASSERT_EQ(overlay_->DebuggerLines().size(), 4u);
    engine::Image frame = Shoot("ad-debugger.png");
    // Each listed row has light text on the dark panel; the row below the list is the game.
    const float firstRow = 1280 - 140 - 84 - 22;
    for (int row = 0; row < 4; ++row) {
        int light = 0;
        for (int x = 40; x < 680; ++x)
            for (int dy = -10; dy <= 10; ++dy)
                light +=
                    engine::test::Brightness(At(frame, static_cast<float>(x), firstRow - 44 * row + dy)) > 450
                        ? 1
                        : 0;
        EXPECT_GT(light, 80) << row;
    }
    EXPECT_GT(engine::test::Brightness(At(frame, 360, firstRow - 44 * 4 - 10)), 250)
        << "the panel ends with the list: the game below";
}

}  // namespace
}  // namespace adoverlaytest
