/*
 * Tests pixel data on the CPU side, from PNG files and image operations to textures and generated
 * shapes. Small images with known or computed pixels go in, and sizes, channel values or alpha at
 * chosen points are compared. Where loading or pixel data is bad, the tests expect a usable
 * magenta or fallback texture and a logged error, not a null pointer, and they count the errors in
 * a log capture opened for that purpose. Files go to the test temp folder under names that include
 * the process id.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <functional>
#include <string>

#include "engine/core/Log.h"
#include "engine/render/Image.h"
#include "engine/render/ProceduralTextures.h"
#include "engine/render/Texture.h"

namespace engine {
namespace {

// The process id keeps test processes that run side by side from overwriting each other's files.
std::string TempPath(const std::string& name) {
    return ::testing::TempDir() + "render_" + std::to_string(::getpid()) + "_" + name;
}

// Fills an image so that neighbouring columns, rows and channels differ, which makes swapped or
// shifted pixels visible. The sum wraps at 256: x 4, y 2, channel 3 gives 68 + 62 + 210 = 340,
// stored as 84.
Image Gradient(int w, int h, int channels) {
    Image image(w, h, channels);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            for (int c = 0; c < channels; ++c)
                image.At(x, y)[c] = static_cast<uint8_t>(x * 17 + y * 31 + c * 70);
    return image;
}

void WriteBytes(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

bool IsMagenta(const Image& image, int x, int y) {
    const uint8_t* p = image.At(x, y);
    return p[0] == 255 && p[1] == 0 && p[2] == 255;
}

TEST(Png, RoundTripKeepsSizeAndPixels) {
    for (int channels : {3, 4}) {
        Image original = Gradient(5, 3, channels);
        const std::string path = TempPath("roundtrip.png");
        std::string error;
        ASSERT_TRUE(WritePng(path, original, &error)) << error;
        Image loaded;
        ASSERT_TRUE(LoadPng(path, loaded, &error)) << error;
        ASSERT_EQ(loaded.width, 5);
        ASSERT_EQ(loaded.height, 3);
        ASSERT_EQ(loaded.channels, 4);  // always RGBA on load
        // Only the channels the original had are compared, so for the three-channel image the
        // alpha added on load is left out.
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 5; ++x)
                for (int c = 0; c < channels; ++c)
                    ASSERT_EQ(loaded.At(x, y)[c], original.At(x, y)[c]) << x << "," << y << " channel " << c;
        std::remove(path.c_str());
    }
}

TEST(Png, WriteFailsWithReason) {
    std::string error;
    EXPECT_FALSE(WritePng("/nonexistent-dir/x.png", Gradient(2, 2, 3), &error));
    EXPECT_FALSE(error.empty());
    // An image without pixels must be refused even though the path itself can be written.
    EXPECT_FALSE(WritePng(TempPath("empty.png"), Image(), &error));
}

// With three rows the outer two trade places and the middle one stays. In column 1 the red values
// are 17, 48 and 79, so each row can be told apart.
TEST(Image, FlipVerticallySwapsRows) {
    Image image = Gradient(2, 3, 4);
    const uint8_t top = image.At(1, 0)[0], bottom = image.At(1, 2)[0], middle = image.At(1, 1)[0];
    image.FlipVertically();
    EXPECT_EQ(image.At(1, 0)[0], bottom);
    EXPECT_EQ(image.At(1, 2)[0], top);
    EXPECT_EQ(image.At(1, 1)[0], middle);
}

// One halving example. Pixels are listed row by row from the top with the channels of a pixel side
// by side, so the list must hold width x height x channels values.
struct HalfCase {
    const char* name;
    int width, height, channels;
    std::vector<uint8_t> pixels;
    int halfWidth, halfHeight;
    std::vector<uint8_t> expected;
};

void PrintTo(const HalfCase& c, std::ostream* os) {
    *os << c.name;
}

class HalfSizeTest : public ::testing::TestWithParam<HalfCase> {};

// Each channel is averaged by itself and halves round up. In ChannelsApart red is (255 + 0) / 2 =
// 127.5, which gives 128, while green stays 0.
TEST_P(HalfSizeTest, EachPixelIsTheRoundedMeanOfItsBlock) {
    const HalfCase& c = GetParam();
    Image image(c.width, c.height, c.channels);
    image.pixels = c.pixels;
    Image half = HalfSize(image);
    EXPECT_EQ(half.width, c.halfWidth);
    EXPECT_EQ(half.height, c.halfHeight);
    EXPECT_EQ(half.channels, c.channels);
    EXPECT_EQ(half.pixels, c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    All, HalfSizeTest,
    ::testing::Values(
        // Rows top first: 10 20 / 30 41 averages to 25.25, rounded to 25; 1 2 / 2 2 is 1.75, so 2.
        HalfCase{"TwoByTwoGray", 2, 2, 1, {10, 20, 30, 41}, 1, 1, {25}},
        HalfCase{"RoundsHalvesUp", 2, 2, 1, {1, 2, 2, 2}, 1, 1, {2}},
        HalfCase{"ChannelsApart", 2, 1, 4, {255, 0, 0, 255, 0, 0, 255, 0}, 1, 1, {128, 0, 128, 128}},
        HalfCase{"FourByTwo", 4, 2, 1, {0, 0, 100, 100, 0, 0, 100, 100}, 2, 1, {0, 100}},
        // An odd edge takes what exists: one column of 3 and 5, the last row dropped from 3 rows.
        HalfCase{"OneColumn", 1, 3, 1, {3, 5, 200}, 1, 1, {4}},
        HalfCase{"OnePixelStays", 1, 1, 3, {7, 8, 9}, 1, 1, {7, 8, 9}}),
    [](const auto& info) { return std::string(info.param.name); });

// An image without pixels must not be raised to the one-pixel minimum that a thin image gets.
TEST(Image, HalvingAnEmptyImageGivesAnEmptyOne) {
    EXPECT_TRUE(HalfSize(Image()).Empty());
}

// Pixels not fully transparent, given as (x, y) from the top-left, in a 6 x 4 RGBA image.
TEST(Image, VisibleBoundsHoldEveryPixelThatShows) {
    struct Case {
        const char* name;
        std::vector<std::pair<int, int>> shown;
        int alpha;
        ImageRect expected;
    } cases[] = {
        {"NothingShows", {}, 0, {}},
        {"OnePixel", {{4, 1}}, 255, {4, 1, 1, 1}},
        {"FaintCountsAsShown", {{0, 3}}, 1, {0, 3, 1, 1}},
        {"SpreadPixels", {{1, 2}, {4, 0}, {2, 3}}, 128, {1, 0, 4, 4}},
        {"Corners", {{0, 0}, {5, 3}}, 255, {0, 0, 6, 4}},
    };
    // The rectangle is x, y, width, height. For SpreadPixels the columns run from 1 to 4 and the
    // rows from 0 to 3, so both sizes are 4 and the result is {1, 0, 4, 4}.
    for (const Case& c : cases) {
        Image image(6, 4);
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 6; ++x)
                image.At(x, y)[0] = 200;  // colour under zero alpha does not show
        for (auto [x, y] : c.shown)
            image.At(x, y)[3] = static_cast<uint8_t>(c.alpha);
        EXPECT_EQ(VisibleBounds(image), c.expected) << c.name;
    }
    // Without an alpha channel nothing can be transparent, so the whole 3 x 2 image counts, even
    // with no colour set.
    EXPECT_EQ(VisibleBounds(Image(3, 2, 3)), (ImageRect{0, 0, 3, 2})) << "no alpha: all of it shows";
    EXPECT_EQ(VisibleBounds(Image()), ImageRect{});
}

TEST(Texture, VisibleBoundsFollowANewImage) {
    Image a(4, 4);
    a.At(1, 2)[3] = 255;
    auto texture = Texture::FromImage(a);
    EXPECT_EQ(texture->VisibleBounds(), (ImageRect{1, 2, 1, 1}));
    Image b(4, 4);
    b.At(3, 0)[3] = 255;
    // The bounds were already asked for once, so a value remembered from the first image would
    // still say {1, 2, 1, 1} here.
    texture->SetImage(b);
    EXPECT_EQ(texture->VisibleBounds(), (ImageRect{3, 0, 1, 1}));
}

// One way for a PNG to be unusable. The file is produced by a function so that it is written when
// its test runs, not when the cases are listed.
struct BrokenFileCase {
    const char* name;
    std::function<std::string()> make;  // returns the path to load
};

// Names the case in failure messages instead of dumping its bytes.
void PrintTo(const BrokenFileCase& c, std::ostream* os) {
    *os << c.name;
}

class BrokenPngTest : public ::testing::TestWithParam<BrokenFileCase> {};

TEST_P(BrokenPngTest, LogsAndFallsBackToMagenta) {
    const std::string path = GetParam().make();
    // The capture starts after the file is made, so only errors from loading are counted.
    Log::Capture capture;
    std::shared_ptr<Texture> texture = Texture::FromPngFile(path);
    ASSERT_NE(texture, nullptr);
    EXPECT_TRUE(texture->IsFallback());
    EXPECT_TRUE(IsMagenta(texture->GetImage(), 0, 0));
    auto errors = capture.Messages(LogType::Error);
    ASSERT_EQ(errors.size(), 1u);
    // The message must name the file, or a missing picture could not be traced from the log.
    EXPECT_NE(errors[0].find(path), std::string::npos) << errors[0];
    std::remove(path.c_str());
}

INSTANTIATE_TEST_SUITE_P(
    All, BrokenPngTest,
    ::testing::Values(BrokenFileCase{"Missing", [] { return TempPath("missing.png"); }},
                      BrokenFileCase{"Empty",
                                     [] {
                                         std::string p = TempPath("empty-file.png");
                                         WriteBytes(p, "");
                                         return p;
                                     }},
                      BrokenFileCase{"Garbage",
                                     [] {
                                         std::string p = TempPath("garbage.png");
                                         // The eight signature bytes are correct, so the file
                                         // passes a check of its beginning and fails only when the
                                         // content after them is read.
                                         WriteBytes(p, std::string("\x89PNG\r\n\x1a\n") + "not really a png");
                                         return p;
                                     }},
                      BrokenFileCase{"Truncated",
                                     [] {
                                         std::string p = TempPath("truncated.png");
                                         // A valid file is written first and then cut to half its
                                         // bytes, so the header is sound and the image data ends
                                         // early.
                                         EXPECT_TRUE(WritePng(p, Gradient(16, 16, 4)));
                                         std::ifstream in(p, std::ios::binary);
                                         std::string bytes((std::istreambuf_iterator<char>(in)), {});
                                         WriteBytes(p, bytes.substr(0, bytes.size() / 2));
                                         return p;
                                     }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Texture, LoadsAValidPng) {
    const std::string path = TempPath("valid.png");
    ASSERT_TRUE(WritePng(path, Gradient(4, 2, 4)));
    Log::Capture capture;
    std::shared_ptr<Texture> texture = Texture::FromPngFile(path);
    EXPECT_FALSE(texture->IsFallback());
    EXPECT_EQ(texture->Width(), 4);
    EXPECT_EQ(texture->Height(), 2);
    EXPECT_TRUE(capture.Messages(LogType::Error).empty());
    std::remove(path.c_str());
}

// Three kinds of bad input are tried: no pixel pointer, a width of zero, and an image with three
// channels where a texture needs four. Each logs one error, which gives the count of 3.
TEST(Texture, BadPixelsLogAndFallBack) {
    const uint8_t four[4] = {1, 2, 3, 4};
    Log::Capture capture;
    EXPECT_TRUE(Texture::FromPixels(2, 2, nullptr)->IsFallback());
    EXPECT_TRUE(Texture::FromPixels(0, 5, four)->IsFallback());
    EXPECT_TRUE(Texture::FromImage(Image(2, 2, 3))->IsFallback());
    EXPECT_EQ(capture.Messages(LogType::Error).size(), 3u);
    // Four bytes are exactly one RGBA pixel, so the same data is accepted at 1 x 1.
    EXPECT_FALSE(Texture::FromPixels(1, 1, four)->IsFallback());
}

// New pixels and new settings must each change the version. Only inequality is checked, so the
// size of the step is free to change.
TEST(Texture, ChangesBumpTheVersion) {
    auto texture = Texture::FromImage(Procedural::Checker(4, 2, Color::White(), Color::Black()));
    const uint64_t v0 = texture->Version();
    texture->SetImage(Procedural::Circle(8));
    const uint64_t v1 = texture->Version();
    texture->SetSettings({FilterMode::Point, WrapMode::Clamp, false});
    EXPECT_NE(v0, v1);
    EXPECT_NE(v1, texture->Version());
    EXPECT_EQ(texture->Width(), 8);
}

// Scales the alpha byte to 0 to 1; 255 gives exactly 1.0f, which is why full coverage can be
// tested with EXPECT_EQ.
float Alpha(const Image& image, int x, int y) {
    return image.At(x, y)[3] / 255.0f;
}

TEST(Procedural, ShapesHaveTheirInsideAndOutside) {
    Image circle = Procedural::Circle(32);
    EXPECT_EQ(Alpha(circle, 16, 16), 1.0f);
    EXPECT_EQ(Alpha(circle, 0, 0), 0.0f);
    EXPECT_GT(Alpha(circle, 16, 0), 0.5f) << "touches the edge";

    // The second argument turns the disc into a band of that thickness inside the same outline:
    // the centre empties, while row 1 lies within the 4-pixel band and is solid.
    Image ring = Procedural::Circle(32, 4);
    EXPECT_EQ(Alpha(ring, 16, 16), 0.0f);
    EXPECT_EQ(Alpha(ring, 16, 1), 1.0f);

    Image panel = Procedural::RoundedRect(64, 32, 12);
    EXPECT_EQ(Alpha(panel, 32, 16), 1.0f);
    EXPECT_EQ(Alpha(panel, 32, 0), 1.0f) << "straight edge reaches the border";
    EXPECT_EQ(Alpha(panel, 0, 0), 0.0f) << "corner is rounded off";
    EXPECT_EQ(Alpha(Procedural::RoundedRect(64, 32, 12, 3), 32, 16), 0.0f) << "border only";

    Image glow = Procedural::RadialGlow(64);
    // The three samples lie 0, 12 and 24 pixels right of the centre, so the glow has to fade
    // steadily outwards and be gone in the corner.
    EXPECT_GT(Alpha(glow, 32, 32), 0.9f);
    EXPECT_GT(Alpha(glow, 32, 32), Alpha(glow, 44, 32));
    EXPECT_GT(Alpha(glow, 44, 32), Alpha(glow, 56, 32));
    EXPECT_EQ(Alpha(glow, 0, 0), 0.0f);

    // Two cells across 8 pixels make each cell 4 wide. (4, 0) is in the second colour, and one
    // cell right and one down, at (4, 4), the first returns.
    Image checker = Procedural::Checker(8, 2, Color(1, 0, 0), Color(0, 0, 1));
    EXPECT_EQ(checker.At(0, 0)[0], 255);
    EXPECT_EQ(checker.At(4, 0)[2], 255);
    EXPECT_EQ(checker.At(4, 4)[0], 255);
}

TEST(Procedural, TrailStripTilesAlongVAndPointsUp) {
    for (auto pattern : {Procedural::TrailPattern::Arrows, Procedural::TrailPattern::Dashes}) {
        Image strip = Procedural::TrailStrip(64, 64, pattern);
        // When the strip repeats, row 63 lies directly against row 0, so their alpha must match in
        // every column or a line would show at each repeat.
        for (int x = 0; x < 64; ++x)
            EXPECT_EQ(Alpha(strip, x, 0), Alpha(strip, x, 63)) << "seam at column " << x;
        EXPECT_EQ(Alpha(strip, 0, 32), 0.0f) << "soft edge outside the ribbon";
        // The strongest alpha in the centre column is used, so the test does not depend on which
        // row the mark is drawn in.
        float centre = 0;
        for (int y = 0; y < 64; ++y)
            centre = std::max(centre, Alpha(strip, 32, y));
        EXPECT_GT(centre, 0.9f) << "the mark crosses the centre line";
        EXPECT_GT(Alpha(strip, 5, 32), 0.3f) << "the body is visible beside the mark";
    }
    Image arrows = Procedural::TrailStrip(64, 64, Procedural::TrailPattern::Arrows);
    // The chevron's arms trail below its tip (rows run down), so the tip row is above the arm rows.
    auto firstOpaqueRow = [&](int x) {
        for (int y = 0; y < 64; ++y)
            if (Alpha(arrows, x, y) > 0.9f) return y;
        // A column without an opaque pixel gives 64, one past the last row, so it counts as lower
        // than any real hit.
        return 64;
    };
    // Column 32 is the centre and column 18 lies 14 pixels to its left on an arm. A smaller row is
    // higher up, so the tip comes first and the arrow points up.
    EXPECT_LT(firstOpaqueRow(32), firstOpaqueRow(18));
}

}  // namespace
}  // namespace engine
