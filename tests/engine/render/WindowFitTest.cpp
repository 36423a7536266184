/*
 * Checks the integer geometry that carries a portrait picture onto a screen: choosing a window
 * size, placing the window, fitting the picture inside the drawable, and mapping a pointer
 * position back to a picture pixel. Each of these steps has a table of named cases with exact
 * expected pixels. The closing tests run the real device, first drawing the same scene with and
 * without bars and comparing the images, then checking that a headless device computes the same
 * layout.
 */
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>

#include "engine/math/Quaternion.h"
#include "engine/render/Primitives.h"
#include "engine/render/WindowFit.h"
#include "tests/engine/render/RenderTestSupport.h"

namespace engine {

// These printers live in the namespace of the types they print, because gtest finds PrintTo by
// argument-dependent lookup. Without them a failure would show raw bytes.
void PrintTo(const PixelSize& s, std::ostream* os) {
    *os << s.width << "x" << s.height;
}
void PrintTo(const PixelBox& b, std::ostream* os) {
    *os << b.width << "x" << b.height << " at " << b.x << "," << b.y;
}

}  // namespace engine

namespace engine::test {
namespace {

// The largest window FitWindow may choose in these cases, and also its shape: 80 times 9x16.
constexpr PixelSize PHONE{720, 1280};

struct FitCase {
    const char* name;
    PixelSize usable;
    PixelSize expected;
};

class FitWindowTest : public ::testing::TestWithParam<FitCase> {};

// Expected sizes are whole multiples of 9x16, so the shape is exact. For 1920x1080, 1080 / 16
// gives 67 steps, hence 603x1072 and 8 unused rows. At 500 wide, 500 / 9 gives 55 steps, hence
// 495x880. The multiple stays between 1 and 80, which is why a 5x5 screen still gets 9x16, and a
// 0x0 screen counts as unknown and gets the full phone size.
TEST_P(FitWindowTest, IsTheLargestPortraitThatFits) {
    EXPECT_EQ(FitWindow(GetParam().usable, PHONE), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Screens, FitWindowTest,
                         ::testing::Values(FitCase{"Laptop1280x800", {1280, 800}, {450, 800}},
                                           FitCase{"Desktop1920x1080", {1920, 1080}, {603, 1072}},
                                           FitCase{"DesktopLessTaskbar", {1920, 1040}, {585, 1040}},
                                           FitCase{
                                               "TallScreenStopsAtThePhoneSize", {2160, 3840}, {720, 1280}},
                                           FitCase{"ExactlyThePhone", {720, 1280}, {720, 1280}},
                                           FitCase{"NarrowScreenIsLimitedByWidth", {500, 1280}, {495, 880}},
                                           FitCase{"TinyScreenGetsTheSmallestShape", {5, 5}, {9, 16}},
                                           FitCase{"UnknownScreen", {0, 0}, {720, 1280}}),
                         [](const auto& info) { return std::string(info.param.name); });

struct PlaceCase {
    const char* name;
    PixelBox area;
    PixelSize size;
    PixelBox expected;
};

class PlaceWindowTest : public ::testing::TestWithParam<PlaceCase> {};

// The margin is halved, rounded down and added to the area's own origin: (1920 - 603) / 2 gives
// 658, and on the second display 1920 + 415 = 2335. A window larger than the area would get a
// negative margin, (1080 - 1280) / 2 = -100, which is held at 0 so that the title bar stays
// reachable.
TEST_P(PlaceWindowTest, CentresButKeepsTheTopOnScreen) {
    EXPECT_EQ(PlaceWindow(GetParam().area, GetParam().size), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Windows, PlaceWindowTest,
    ::testing::Values(PlaceCase{"Centred", {0, 0, 1920, 1080}, {603, 1072}, {658, 4, 603, 1072}},
                      PlaceCase{"BelowATopPanel", {0, 32, 1920, 1048}, {585, 1040}, {667, 36, 585, 1040}},
                      PlaceCase{"SecondDisplay", {1920, 0, 1280, 800}, {450, 800}, {2335, 0, 450, 800}},
                      PlaceCase{"TooTallKeepsItsTop", {0, 0, 1920, 1080}, {720, 1280}, {600, 0, 720, 1280}},
                      PlaceCase{"TooWideKeepsItsLeft", {0, 0, 800, 600}, {1000, 300}, {0, 150, 1000, 300}}),
    [](const auto& info) { return std::string(info.param.name); });

// Unlike the phone size above, shape is a pure ratio here, and 0x0 means that there is none to
// keep.
struct LetterboxCase {
    const char* name;
    PixelSize drawable;
    PixelSize shape;
    PixelBox expected;
};

class LetterboxTest : public ::testing::TestWithParam<LetterboxCase> {};

// One side fills the drawable and the other is rounded down: at 700 high, 700 * 9 / 16 gives 393,
// leaving a left bar of (1200 - 393) / 2 = 403. Neither side drops below one pixel. The huge case
// needs 16384 * 1000000, which doesn't fit in 32 bits, so the products must be wider.
TEST_P(LetterboxTest, IsTheLargestCentredBoxOfTheShape) {
    EXPECT_EQ(Letterbox(GetParam().drawable, GetParam().shape), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Drawables, LetterboxTest,
    ::testing::Values(LetterboxCase{"SameShapeHasNoBars", {450, 800}, {9, 16}, {0, 0, 450, 800}},
                      LetterboxCase{"WideHasBarsAtTheSides", {1200, 700}, {9, 16}, {403, 0, 393, 700}},
                      LetterboxCase{"TallHasBarsAboveAndBelow", {720, 1600}, {9, 16}, {0, 160, 720, 1280}},
                      LetterboxCase{"NoShapeFillsTheDrawable", {1200, 700}, {0, 0}, {0, 0, 1200, 700}},
                      LetterboxCase{"EmptyDrawableIsOnePixel", {0, 0}, {9, 16}, {0, 0, 1, 1}},
                      LetterboxCase{
                          "HugeSidesDoNotOverflow", {16384, 16384}, {1000000, 1}, {0, 8191, 16384, 1}}),
    [](const auto& info) { return std::string(info.param.name); });

// The mapping lists the window size, the drawable size and the picture's box within the drawable,
// in that order. The window point counts y downwards, the expected point upwards.
struct PointCase {
    const char* name;
    PictureMapping mapping;
    Vector2 window;
    Vector2 expected;
};

class PicturePointTest : public ::testing::TestWithParam<PointCase> {};

// The point is scaled from window to drawable units, shifted by the box's origin, then flipped.
// High density: (50, 150) doubles to (100, 300), and y becomes 1280 - 1 - 300 = 979. The 1 is
// there because row 0 must land on the last row, not past it. Points on a bar aren't clamped: x =
// 100 with a bar of 403 gives -303, so callers can tell that the pointer is outside.
TEST_P(PicturePointTest, LandsOnThePicturePixel) {
    const PointCase& c = GetParam();
    const Vector2 p = ToPicturePoint(c.mapping, c.window.x, c.window.y);
    EXPECT_FLOAT_EQ(p.x, c.expected.x);
    EXPECT_FLOAT_EQ(p.y, c.expected.y);
}

// The wide window is 1200x700 with the 393x700 picture 403 pixels from its left.
INSTANTIATE_TEST_SUITE_P(
    Pointers, PicturePointTest,
    ::testing::Values(
        PointCase{"NoBarsOnlyFlips", {{720, 1280}, {720, 1280}, {0, 0, 720, 1280}}, {100, 300}, {100, 979}},
        PointCase{"SideBarsShift", {{1200, 700}, {1200, 700}, {403, 0, 393, 700}}, {600, 590}, {197, 109}},
        PointCase{"OnTheLeftBarIsLeftOfThePicture",
                  {{1200, 700}, {1200, 700}, {403, 0, 393, 700}},
                  {100, 590},
                  {-303, 109}},
        PointCase{"BarsAboveAndBelowShift",
                  {{720, 1600}, {720, 1600}, {0, 160, 720, 1280}},
                  {360, 200},
                  {360, 1239}},
        PointCase{"HighDensityScales", {{360, 640}, {720, 1280}, {0, 0, 720, 1280}}, {50, 150}, {100, 979}}),
    [](const auto& info) { return std::string(info.param.name); });

// Drawn with bars around it, the picture is the one a window of its own shape shows, depth included.
TEST(LetterboxedDevice, DrawsThePictureAWindowOfItsShapeDraws) {
    // ASSERT macros need a function returning void, so the results leave through references. A
    // failed ASSERT ends this lambda alone; the comparisons further down still run.
    auto draw = [](PixelSize window, PixelSize shape, PixelSize& picture, Image& frame) {
        UseOffscreenVideo();
        DeviceOptions options;
        options.width = window.width;
        options.height = window.height;
        options.hidden = true;
        options.pictureShape = shape;
        GraphicsDevice device(options);
        ASSERT_FALSE(device.IsHeadless()) << "no GL context on the offscreen driver";
        Renderer renderer(device);
        // The device reports the size of the picture, not of the window, and the camera's aspect
        // ratio below depends on that.
        picture = {device.Width(), device.Height()};
        Mesh box(Primitives::Box());
        Material near, far;
        near.color = Color(0.9f, 0.2f, 0.1f);
        near.lit = far.lit = false;
        far.color = Color(0.1f, 0.3f, 0.9f);
        renderer.BeginFrame(Color::FromHex(0x203040));
        renderer.SetCamera(
            ViewMatrix({0, 0, -3}, Quaternion::Identity()),
            Matrix4x4::Perspective(40, static_cast<float>(picture.width) / picture.height, 0.3f, 100));
        // The far box is submitted last and overlaps the near one: only depth keeps it behind.
        renderer.Submit(box, near, Matrix4x4::TRS({0, 0, 0}, Quaternion::Identity(), {0.6f, 0.6f, 0.6f}));
        renderer.Submit(box, far, Matrix4x4::TRS({0.3f, 0.3f, 1}, Quaternion::Identity(), {1, 1, 1}));
        // A small rectangle near one corner exposes an overlay placed relative to the window
        // instead of the picture.
        renderer.DrawRect({2, 2, 20, 10}, Color::White());
        renderer.EndFrame();
        // Read before Present, since a buffer swap leaves the back buffer's contents undefined.
        ASSERT_TRUE(device.ReadPixels(frame));
        device.Present();
    };
    PixelSize ownPicture, barredPicture;
    Image own, barred;
    // 180x320 is exactly 9:16 and has no bars. 400x320 fits the same 180x320 picture with 110
    // pixels on either side.
    draw({180, 320}, {9, 16}, ownPicture, own);
    draw({400, 320}, {9, 16}, barredPicture, barred);
    EXPECT_EQ(ownPicture, (PixelSize{180, 320}));
    EXPECT_EQ(barredPicture, ownPicture);
    ASSERT_EQ(barred.width, own.width);
    ASSERT_EQ(barred.height, own.height);
    // Exact equality is fair because both pictures have the same size and go through the same draw
    // calls.
    EXPECT_EQ(barred.pixels, own.pixels);
}

// The size and offset are those of the wide Letterbox case, so layout code can be tested without a
// GL context.
TEST(LetterboxedDevice, HeadlessLaysOutAsTheWindowWould) {
    DeviceOptions options;
    options.headless = true;
    options.width = 1200;
    options.height = 700;
    options.pictureShape = {9, 16};
    GraphicsDevice device(options);
    EXPECT_EQ(device.Width(), 393);
    EXPECT_EQ(device.Height(), 700);
    EXPECT_EQ(device.Mapping().picture, (PixelBox{403, 0, 393, 700}));
}

}  // namespace
}  // namespace engine::test
