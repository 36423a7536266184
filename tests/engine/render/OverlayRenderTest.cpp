/*
 * Draws overlay rectangles, textures and text through the renderer and checks the outcome. A table
 * case pairs a draw function, run between BeginFrame and EndFrame on black, with probes compared
 * against the frame read back afterwards. Overlay coordinates start at the bottom left while image
 * rows start at the top, so y is flipped with SIZE - 1 - y wherever the two meet. The text tests
 * check the box that DrawText returns, one against the drawn pixels and one against the requested
 * area.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/render/Primitives.h"
#include "tests/engine/render/RenderTestSupport.h"

namespace engine::test {
namespace {

struct Probe {
    int x, y;  // overlay pixels: origin bottom-left
    Rgb expected;
    // Half blends need 1, because 255 * 0.5 = 127.5 may come out as 127 or 128.
    int tolerance = 0;
};

struct OverlayCase {
    const char* name;
    std::function<void(Renderer&)> draw;
    std::vector<Probe> probes;
};

// Names the case in failure messages instead of dumping its bytes.
void PrintTo(const OverlayCase& c, std::ostream* os) {
    *os << c.name;
}

std::shared_ptr<Texture> RedGreen() {
    // One row of two RGBA texels, red then green. Point filtering keeps the boundary between them
    // sharp when the texture is stretched.
    static const uint8_t pixels[] = {255, 0, 0, 255, 0, 255, 0, 255};
    return Texture::FromPixels(2, 1, pixels, {FilterMode::Point, WrapMode::Clamp, false});
}

class OverlayTest : public GpuTest, public ::testing::WithParamInterface<OverlayCase> {};

TEST_P(OverlayTest, Probes) {
    Render().BeginFrame(Color::Black());
    GetParam().draw(Render());
    Render().EndFrame();
    Image frame = Frame();
    for (const Probe& p : GetParam().probes)
        EXPECT_TRUE(Near(PixelAt(frame, p.x, SIZE - 1 - p.y), p.expected, p.tolerance))
            << "at " << p.x << "," << p.y;
}

const Rgb BLACK{0, 0, 0}, WHITE{255, 255, 255}, RED{255, 0, 0}, GREEN{0, 255, 0};

INSTANTIATE_TEST_SUITE_P(
    All, OverlayTest,
    ::testing::Values(
        OverlayCase{"OriginIsBottomLeft",
                    [](Renderer& r) {
                        // Covers pixels 0 to 31 on both axes, so the probe at 31 is red and the
                        // one at 32 still black.
                        r.DrawRect({0, 0, 32, 32}, Color(1, 0, 0));
                    },
                    {{8, 8, RED}, {31, 31, RED}, {32, 8, BLACK}, {8, 120, BLACK}}},
        OverlayCase{"RoundedCornersAreCut",
                    [](Renderer& r) {
                        // Pixel (33, 33) lies about 32 pixels from its corner arc's centre (56,
                        // 56), beyond the radius of 24, so it is cut. The probes at mid-edge stay
                        // white.
                        r.DrawRect({32, 32, 64, 64}, Color::White(), 24);
                    },
                    {{64, 64, WHITE}, {33, 64, WHITE}, {64, 95, WHITE}, {33, 33, BLACK}, {94, 94, BLACK}}},
        OverlayCase{"LaterQuadsDrawOnTop",
                    [](Renderer& r) {
                        r.DrawRect({0, 0, 80, 80}, Color(1, 0, 0));
                        r.DrawRect({40, 40, 80, 80}, Color(0, 1, 0));
                    },
                    {{20, 20, RED}, {60, 60, GREEN}, {100, 100, GREEN}}},
        OverlayCase{"AlphaBlends",
                    [](Renderer& r) {
                        r.DrawRect({0, 0, 128, 128}, Color::White());
                        r.DrawRect({0, 0, 64, 128}, Color(0, 0, 0, 0.5f));
                    },
                    {{32, 64, {128, 128, 128}, 1}, {96, 64, WHITE}}},
        OverlayCase{"RotatesAboutItsCentre",
                    [](Renderer& r) {
                        OverlayQuad q;
                        // The centre is (64, 64), so a quarter turn makes the bar span x 60 to 68
                        // and y 24 to 104.
                        q.rect = {24, 60, 80, 8};
                        q.rotation = 90;
                        r.DrawQuad(q);
                    },
                    {{64, 30, WHITE}, {64, 98, WHITE}, {30, 64, BLACK}, {98, 64, BLACK}}},
        OverlayCase{
            "TextureUvRectAndTint",
            [](Renderer& r) {
                r.DrawTexture({0, 0, 64, 128}, RedGreen());
                // The uv rectangle takes the right half of the texture, so both probes find green,
                // halved by the tint. Ignored uvs would show red at 72.
                r.DrawTexture({64, 0, 64, 128}, RedGreen(), Color(0.5f, 0.5f, 0.5f), {0.5f, 0, 0.5f, 1});
            },
            {{8, 64, RED}, {56, 64, GREEN}, {72, 64, {0, 128, 0}, 1}, {120, 64, {0, 128, 0}, 1}}},
        // Drawn whole and one texel to a pixel, only the visible block is drawn: it must land where
        // it lies in the image (red at its top-left, green at its bottom-right), the rest untouched.
        OverlayCase{"ClearBorderOfAnImageLeavesWhatIsUnder",
                    [](Renderer& r) {
                        r.DrawRect({0, 0, 128, 128}, Color(0, 0, 1));
                        Image image(16, 8);
                        for (int y = 1; y <= 2; ++y)
                            for (int x = 2; x <= 4; ++x)
                                std::copy_n(x == 2 && y == 1   ? "\xFF\x00\x00\xFF"
                                            : x == 4 && y == 2 ? "\x00\xFF\x00\xFF"
                                                               : "\xFF\xFF\xFF\x80",
                                            4, image.At(x, y));
                        // The rectangle is as big as the image, so samples fall on texel centres
                        // and bilinear filtering mixes in no neighbours. The probe (12, 26) is
                        // column 12 - 10 = 2 and row 27 - 26 = 1, the red texel.
                        r.DrawTexture({10, 20, 16, 8},
                                      Texture::FromImage(std::move(image),
                                                         {FilterMode::Bilinear, WrapMode::Repeat, false}));
                    },
                    // Image row y sits at overlay row 20 + 7 - y.
                    {{12, 26, RED},
                     {14, 25, GREEN},
                     {13, 26, {128, 128, 255}, 1},
                     {11, 26, {0, 0, 255}},
                     {12, 27, {0, 0, 255}},
                     {15, 25, {0, 0, 255}},
                     {14, 24, {0, 0, 255}}}},
        OverlayCase{"SoftnessFadesAcrossTheEdge",
                    [](Renderer& r) {
                        // The level is about half on the edge, x = 32, and must be full 12 pixels
                        // inside and zero 12 outside. Pixel 32 is sampled on the slope, hence its
                        // wide tolerance.
                        r.DrawRect({32, 32, 64, 64}, Color::White(), 0, 16);
                    },
                    {{64, 64, WHITE}, {32, 64, {128, 128, 128}, 20}, {44, 64, WHITE}, {20, 64, BLACK}}},
        OverlayCase{"DrawsOverTheScene",
                    [](Renderer& r) {
                        // Static, because this function returns before EndFrame; a local mesh
                        // would be gone by the time the frame is finished.
                        static Mesh quad(Primitives::Quad());
                        Material m;
                        m.lit = false;
                        m.color = Color(0, 0, 1);
                        // With identity matrices world units are clip units, so the 1 by 1 quad
                        // scaled by 2 spans -1 to 1 and fills the frame.
                        r.SetCamera(Matrix4x4::Identity(), Matrix4x4::Identity());
                        r.Submit(quad, m, Matrix4x4::TRS({}, Quaternion::Identity(), {2, 2, 1}));
                        r.DrawRect({0, 0, 64, 128}, Color(1, 0, 0));
                    },
                    {{32, 64, RED}, {96, 64, {0, 0, 255}}}}),
    [](const auto& info) { return std::string(info.param.name); });

class TextDrawTest : public GpuTest {};

TEST_F(TextDrawTest, GlyphsLandInsideTheReturnedBox) {
    // Grey lets both the white fill and the black outline be told from the background.
    const Color grey(0.5f, 0.5f, 0.5f);
    TextStyle style;
    style.size = 40;
    style.outline = 3;
    style.outlineColor = Color::Black();
    Render().BeginFrame(grey);
    Rect box = Render().DrawText("88", Vector2{64, 64}, style);
    Render().EndFrame();
    Image frame = Frame();

    EXPECT_NEAR(box.Center().x, 64, 1);
    EXPECT_NEAR(box.Center().y, 64, 1);
    int bright = 0, dark = 0, outside = 0;
    for (int y = 0; y < SIZE; ++y) {
        for (int x = 0; x < SIZE; ++x) {
            Rgb p = PixelAt(frame, x, y);
            bool inside = box.Contains({x + 0.5f, SIZE - 1 - y + 0.5f});
            bool background = Near(p, ToRgb(grey), 1);
            // Ink outside the box fails the test, so the returned box has to include the outline
            // and not just the fill.
            if (!inside) outside += !background;
            if (inside && Brightness(p) > 720) ++bright;
            if (inside && Brightness(p) < 60) ++dark;
        }
    }
    EXPECT_GT(bright, 80) << "white fill";
    EXPECT_GT(dark, 80) << "dark outline";
    EXPECT_EQ(outside, 0);
    // Two outlined glyphs still make a single quad.
    EXPECT_EQ(Render().Stats().overlayQuads, 1);
}

TEST_F(TextDrawTest, AlignsInsideAnArea) {
    TextStyle style;
    style.size = 20;
    style.hAlign = HAlign::Right;
    style.vAlign = VAlign::Top;
    Render().BeginFrame(Color::Black());
    Rect box = Render().DrawText("7", Rect{10, 10, 100, 100}, style);
    Render().EndFrame();
    // Overlay y grows upward, so the area's top right corner is at 10 + 100 = 110 on both axes.
    EXPECT_NEAR(box.x + box.width, 110, 1);
    EXPECT_NEAR(box.y + box.height, 110, 1);
}

}  // namespace
}  // namespace engine::test
