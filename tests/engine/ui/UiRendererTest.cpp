// The overlay adapter on real pixels (SDL's offscreen driver): where quads land, sprites resolved by
// name, an unknown sprite falling back to its colour, and labels drawn inside their rects.
#include <cstdlib>

#include "engine/core/GameObject.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRenderer.h"
#include "tests/engine/render/RenderTestSupport.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace uitest {
namespace {

// Used for both the offscreen window and the UI screen, so UI positions and picture pixels share
// one grid.
constexpr int SIZE = 128;

struct Rgb {
    int r, g, b;
};

// The device and renderer are opened once for the suite and shared, while the canvas is made anew
// for each test.
class UiRendererTest : public UiTest {
protected:
    static void SetUpTestSuite() { engine::test::OpenOffscreen("ui test", SIZE, SIZE, device_, renderer_); }
    // Releases the renderer before the device, and both at the end of the suite instead of leaving
    // these statics to program exit.
    static void TearDownTestSuite() {
        renderer_.reset();
        device_.reset();
    }
    void SetUp() override {
        // The base set-up has to be called by hand because this override replaces it.
        UiTest::SetUp();
        // A failed assertion in SetUp keeps the test body from running, so nothing is drawn or
        // read without a GL context.
        ASSERT_FALSE(device_->IsHeadless()) << "no GL context on the offscreen driver";
        Screen::SetSize(SIZE, SIZE);
        canvas_ = MakeCanvas();
        // Keeps one unit equal to one pixel. Scaled from the 720x1280 reference, this small screen
        // would have a factor of about 0.13, and a 32-unit quad would shrink to some 4 pixels.
        canvas_->scaleMode = CanvasScaleMode::ConstantPixelSize;
    }
    // Draws the world's UI alone and reads the picture back.
    engine::Image Draw(UiRenderer& ui) {
        // Clearing to black matters to the tests: they take dark pixels as "nothing drawn" and
        // expect half-transparent white to come out mid-grey.
        renderer_->BeginFrame(Color::Black());
        ui.Draw(W());
        renderer_->EndFrame();
        engine::Image frame;
        // Must be EXPECT, since gtest's ASSERT macros can't be used in a function that returns a
        // value.
        EXPECT_TRUE(device_->ReadPixels(frame));
        return frame;
    }
    // (x, y) with the origin bottom-left, like the UI.
    static Rgb PixelAt(const engine::Image& frame, int x, int y) {
        // The picture's rows run from the top, so y is flipped: 0 reads row 127 and 127 reads row
        // 0. Both coordinates must lie within 0 to 127.
        const uint8_t* p = frame.At(x, SIZE - 1 - y);
        return {p[0], p[1], p[2]};
    }

    static inline std::unique_ptr<GraphicsDevice> device_;
    static inline std::unique_ptr<Renderer> renderer_;
    Canvas* canvas_ = nullptr;
};

// Anchors and pivot at the bottom-left make the position the rect's own lower-left pixel, so
// sample points can be read straight off the numbers.
Placement At(Vector2 position, Vector2 size) {
    Placement s;
    s.anchorMin = s.anchorMax = s.pivot = {0, 0};
    s.position = position;
    s.size = size;
    return s;
}

// Each quad is 32 pixels wide with a gap of 32 to its neighbour, and is sampled 8 pixels in from
// its corner, well away from the edges.
TEST_F(UiRendererTest, QuadsAndSprites) {
    MakeImage("red", canvas_, At({0, 0}, {32, 32}), Color(1, 0, 0));
    MakeImage("unknown", canvas_, At({64, 0}, {32, 32}), Color(0, 0, 1))->sprite = "nope";
    MakeImage("sprite", canvas_, At({0, 64}, {32, 32}))->sprite = "green";
    Image* faded = MakeImage("faded", canvas_, At({64, 64}, {32, 32}), Color(1, 1, 1));
    faded->gameObject->AddComponent<CanvasGroup>()->alpha = 0.5f;

    UiRenderer ui(*renderer_);
    static const uint8_t GREEN[] = {0, 255, 0, 255};
    auto green = Texture::FromPixels(1, 1, GREEN, {FilterMode::Point, WrapMode::Clamp, false});
    // Answers for one name only. The null returned for "nope" is what triggers the plain-colour
    // fallback checked below.
    ui.spriteLookup = [green](std::string_view name) { return name == "green" ? green : nullptr; };
    engine::Image frame = Draw(ui);

    Rgb red = PixelAt(frame, 8, 8);
    EXPECT_GT(red.r, 240);
    EXPECT_LT(red.g + red.b, 10);
    Rgb outside = PixelAt(frame, 40, 8);
    EXPECT_LT(outside.r + outside.g + outside.b, 10) << "nothing beyond the rect";
    Rgb blue = PixelAt(frame, 72, 8);
    EXPECT_GT(blue.b, 240) << "unknown sprite: plain colour";
    Rgb sprite = PixelAt(frame, 8, 72);
    EXPECT_GT(sprite.g, 240);
    EXPECT_LT(sprite.r, 10);
    // White at alpha 0.5 over black gives 0.5 * 255, about 128; the margin allows for rounding.
    Rgb half = PixelAt(frame, 72, 72);
    EXPECT_NEAR(half.r, 128, 6) << "group alpha blends over black";
}

TEST_F(UiRendererTest, LabelDrawsInsideItsRect) {
    auto* label = MakeNode("label", canvas_, At({0, 64}, {128, 64}))->AddComponent<Text>();
    label->text = "88";
    label->fontSize = 40;
    label->alignment = TextAnchor::MiddleLeft;
    UiRenderer ui(*renderer_);
    engine::Image frame = Draw(ui);
    int lit = 0, litBelow = 0, litRight = 0;
    for (int y = 0; y < SIZE; ++y)
        for (int x = 0; x < SIZE; ++x) {
            Rgb p = PixelAt(frame, x, y);
            // Counts only clearly bright pixels: 300 of a possible 765 is about 100 per channel,
            // so faint glyph edges are left out.
            if (p.r + p.g + p.b < 300) continue;
            ++lit;
            if (y < 64) ++litBelow;
            if (x >= 64) ++litRight;
        }
    // Must hold for the two zero checks to mean anything, as an empty picture would pass them.
    EXPECT_GT(lit, 50) << "the label is drawn";
    EXPECT_EQ(litBelow, 0) << "and stays in its rect";
    EXPECT_EQ(litRight, 0) << "left aligned: two glyphs at 40 px stay in the left half";
}

}  // namespace
}  // namespace uitest
