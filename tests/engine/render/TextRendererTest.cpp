/*
 * Rasterises short labels and checks the resulting textures by size and by pixel tallies rather
 * than against stored images, so the tests don't depend on the exact shape of a glyph. The same
 * renderer is then examined for its cache, its fallback when a font is missing, and its text
 * measurements. Most texture checks go through one shared style and one pixel counter. The last
 * part needs no font: it checks the arithmetic that places a box in an area or at an anchor point.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/TextRenderer.h"

namespace engine {
namespace {

// Tallies for one texture. Bright and dark are subsets of opaque, and a coloured or mid-grey pixel
// adds to opaque alone.
struct Counts {
    int opaque = 0;  // alpha > 0.8
    int bright = 0;  // opaque and near white
    int dark = 0;    // opaque and near black
};

Counts Count(const Texture& t) {
    Counts c;
    const Image& image = t.GetImage();
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            const uint8_t* p = image.At(x, y);
            // 204 is 0.8 of 255. Skipping fainter pixels keeps the soft edges of glyphs out of the
            // tallies.
            if (p[3] < 204) continue;
            ++c.opaque;
            if (p[0] > 230 && p[1] > 230 && p[2] > 230) ++c.bright;
            if (p[0] < 50 && p[1] < 50 && p[2] < 50) ++c.dark;
        }
    }
    return c;
}

// Leaves every field but the size at its default, so the tests that count bright pixels also rely
// on the default fill being white.
TextStyle Plain(float size = 32) {
    TextStyle s;
    s.size = size;
    return s;
}

TEST(TextRenderer, RendersWhiteGlyphsOnTransparency) {
    TextRenderer text;
    auto t = text.Render("Level-01", Plain());
    ASSERT_NE(t, nullptr);
    EXPECT_GT(t->Width(), t->Height()) << "a word is wider than tall";
    EXPECT_GE(t->Height(), 32);
    Counts c = Count(*t);
    EXPECT_GT(c.bright, 50);
    // With no outline or shadow, a dark opaque pixel would mean that the fill was blended with
    // something black.
    EXPECT_EQ(c.dark, 0);
    EXPECT_EQ(t->GetImage().At(0, 0)[3], 0) << "background is transparent";
    EXPECT_EQ(text.FontPath(), DEFAULT_FONT_PATH);
}

TEST(TextRenderer, OutlineAndShadowGrowTheLabelAndAddDarkPixels) {
    TextRenderer text;
    TextStyle outlined = Plain();
    outlined.outline = 3;
    outlined.outlineColor = Color::Black();
    TextStyle shadowed = Plain();
    // A negative y moves the shadow down, although image rows count downwards from the top.
    shadowed.shadowOffset = {4, -2};
    shadowed.shadowColor = Color::Black();

    auto plain = text.Render("42", Plain());
    auto outline = text.Render("42", outlined);
    auto shadow = text.Render("42", shadowed);
    ASSERT_TRUE(plain && outline && shadow);
    // The outline adds its 3 pixels on both sides, so each dimension grows by 6. The shadow
    // extends one side per axis, by the size of its offset: 4 across and 2 down.
    EXPECT_EQ(outline->Width(), plain->Width() + 6);
    EXPECT_EQ(outline->Height(), plain->Height() + 6);
    EXPECT_EQ(shadow->Width(), plain->Width() + 4);
    EXPECT_EQ(shadow->Height(), plain->Height() + 2);
    for (const auto& t : {outline, shadow}) {
        Counts c = Count(*t);
        EXPECT_GT(c.dark, 20);
        EXPECT_GT(c.bright, 20) << "the fill stays on top";
    }
    // The shadow sits lower and to the right: the top-right corner, past the fill and above the
    // shadow, stays clear.
    const Image& s = shadow->GetImage();
    EXPECT_EQ(s.At(s.width - 1, 0)[3], 0);
}

TEST(TextRenderer, CachesByTextAndStyleWithinItsCapacity) {
    // Capacity two, so the third distinct style below has to push something out.
    TextRenderer text(DEFAULT_FONT_PATH, 2);
    auto a = text.Render("A", Plain());
    EXPECT_EQ(text.Render("A", Plain()), a) << "same text and style come from the cache";
    EXPECT_EQ(text.RasterCount(), 1u);

    TextStyle red = Plain();
    red.color = Color(1, 0, 0);
    // Colour is part of the cache key. This is the second rasterisation, and size 20 on the next
    // line is the third, which fills the cache past its limit and evicts the white "A".
    EXPECT_NE(text.Render("A", red), a);
    EXPECT_NE(text.Render("A", Plain(20)), nullptr);
    EXPECT_EQ(text.RasterCount(), 3u);
    EXPECT_EQ(text.CacheSize(), 2u);

    // "A" in white was the least recently used and has been evicted; the old texture stays usable.
    auto again = text.Render("A", Plain());
    // The test still holds the first texture, so its address can't be reused and a different
    // pointer proves a new rasterisation.
    EXPECT_NE(again, a);
    EXPECT_EQ(text.RasterCount(), 4u);
    EXPECT_EQ(a->Width(), again->Width());
}

TEST(TextRenderer, MissingFontLogsOnceAndFallsBack) {
    // Declared ahead of the renderer, so it is already listening whether the constructor or the
    // first Render reports the font.
    Log::Capture capture;
    TextRenderer text("/nonexistent/NoSuchFont.ttf");
    auto first = text.Render("Retry", Plain());
    // A different text misses the cache and needs the font again, yet the error count below must
    // stay at one.
    text.Render("Skip", Plain());
    ASSERT_NE(first, nullptr) << "a fallback font is installed alongside";
    EXPECT_GT(Count(*first).bright, 20);
    EXPECT_NE(text.FontPath(), "/nonexistent/NoSuchFont.ttf");
    auto errors = capture.Messages(LogType::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("/nonexistent/NoSuchFont.ttf"), std::string::npos);
}

TEST(TextRenderer, EmptyAndMultiLineText) {
    TextRenderer text;
    // Empty text yields a null texture, so callers must check the result before using it.
    EXPECT_EQ(text.Render("", Plain()), nullptr);
    EXPECT_EQ(text.Measure("", Plain()).x, 0);
    Vector2 one = text.Measure("Win", Plain());
    Vector2 two = text.Measure("Win\nWin", Plain());
    // The factor of 1.8 rather than 2 leaves room for line spacing and rounding, here and in the
    // doubled font size below.
    EXPECT_GT(two.y, one.y * 1.8f);
    EXPECT_NEAR(two.x, one.x, 2);
    Vector2 big = text.Measure("Win", Plain(64));
    EXPECT_GT(big.x, one.x * 1.8f);
}

struct AlignCase {
    HAlign h;
    VAlign v;
    Rect expected;
};

void PrintTo(const AlignCase& c, std::ostream* os) {
    *os << "h" << static_cast<int>(c.h) << " v" << static_cast<int>(c.v);
}

class AlignTest : public ::testing::TestWithParam<AlignCase> {};

// The area's y axis points up: Top gives 200 + 40 - 20 = 220, while Bottom stays at 200. Center
// gives 100 + (50 - 10) / 2 = 120.
TEST_P(AlignTest, PlacesTheBoxInsideTheArea) {
    const Rect area{100, 200, 50, 40};
    EXPECT_EQ(Align(area, {10, 20}, GetParam().h, GetParam().v), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(All, AlignTest,
                         ::testing::Values(AlignCase{HAlign::Left, VAlign::Bottom, {100, 200, 10, 20}},
                                           AlignCase{HAlign::Center, VAlign::Middle, {120, 210, 10, 20}},
                                           AlignCase{HAlign::Right, VAlign::Top, {140, 220, 10, 20}},
                                           AlignCase{HAlign::Center, VAlign::Top, {120, 220, 10, 20}}));

TEST(Align, AnchorNamesThePointOfTheBox) {
    // Centre/top: the anchor is the middle of the top edge, so the box hangs below it.
    EXPECT_EQ(AlignAt({360, 1200}, {100, 40}, HAlign::Center, VAlign::Top), (Rect{310, 1160, 100, 40}));
    // Right/bottom: the anchor is the box's lower right corner, so x is 700 - 100 = 600 and y
    // stays 20.
    EXPECT_EQ(AlignAt({700, 20}, {100, 40}, HAlign::Right, VAlign::Bottom), (Rect{600, 20, 100, 40}));
}

}  // namespace
}  // namespace engine
