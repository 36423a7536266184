// Rect layout: anchors, pivots, sizes, local scales and nesting, under the canvas scale of several
// screens. Expected rects are in screen pixels, origin bottom-left.
#include <limits>

#include "engine/core/GameObject.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace uitest {
namespace {

// Bad input for both tables below: anchors, size, position, scale, match factor and reference
// resolution. Keep it out of the expected values, since NaN equals nothing, itself included.
constexpr float NaN = std::numeric_limits<float>::quiet_NaN();

// One row of the layout table. The last two fields have defaults, so most rows stop at the
// expected rect; a row that changes only the mode still has to spell out the match value before
// it, as WideExpandCentre does. The expected rect is x, y, width, height.
struct LayoutCase {
    const char* name;
    Vector2 screen;
    std::vector<Placement> chain;  // from just under the canvas down to the rect checked
    UiRect expected;
    float match = 0.5f;
    CanvasScaleMode mode = CanvasScaleMode::ScaleWithScreenSize;
};

// Anchors and pivot share one corner, so the position is the offset between the parent's corner
// and the same corner of the rect. Since y grows upwards, an inset from the top is negative: {24,
// -24} with height 80 on a 1280 screen puts the top at 1256 and the bottom at 1176.
Placement Corner(Vector2 corner, Vector2 position, Vector2 size) {
    Placement s;
    s.anchorMin = s.anchorMax = s.pivot = corner;
    s.position = position;
    s.size = size;
    return s;
}
// On a stretched rect the size is added to the span between the anchors, so twice the inset comes
// off each axis. Inset(20) on 720 across leaves 680, starting at x = 20.
Placement Inset(float by) {
    Placement s = Filling();
    s.size = {-2 * by, -2 * by};
    return s;
}

// The parent's scale also applies to the child's offset, not just to its size. In
// NestedUnderScaledParent the parent becomes 480x720 at (120, 280), with its top-left at (120,
// 1000). The child's inset of 10 becomes 12 and its size 120x60, hence x = 132 and y = 1000 - 12 -
// 60 = 928.
const LayoutCase LAYOUT_CASES[] = {
    {"Centre", {720, 1280}, {Centered({200, 100})}, {260, 590, 200, 100}},
    {"CentreOffset", {720, 1280}, {Centered({200, 100}, {30, -40})}, {290, 550, 200, 100}},
    {"TopLeftCorner", {720, 1280}, {Corner({0, 1}, {24, -24}, {200, 80})}, {24, 1176, 200, 80}},
    {"TopRightCorner", {720, 1280}, {Corner({1, 1}, {-24, -24}, {200, 80})}, {496, 1176, 200, 80}},
    {"BottomLeftCorner", {720, 1280}, {Corner({0, 0}, {10, 20}, {50, 60})}, {10, 20, 50, 60}},
    {"PivotCentredOnCornerAnchor",
     {720, 1280},
     {[] {
         // Moving only the pivot leaves the anchor in the bottom-right corner, so the rect is
         // centred on that corner: x = 720 - 50, y = 0 - 50. The half that lies off the screen is
         // kept, as layout does not clip.
         Placement s = Corner({1, 0}, {0, 0}, {100, 100});
         s.pivot = {0.5f, 0.5f};
         return s;
     }()},
     {670, -50, 100, 100}},
    {"StretchFull", {720, 1280}, {Filling()}, {0, 0, 720, 1280}},
    {"StretchInset", {720, 1280}, {Inset(20)}, {20, 20, 680, 1240}},
    {"StretchTopStrip",
     {720, 1280},
     {[] {
         // The two axes read the size differently. The x anchors span the parent, so width 0 means
         // "exactly as wide as the parent"; the y anchors coincide, so 120 is the real height. The
         // top pivot hangs the strip down from 1280 to 1160.
         Placement s;
         s.anchorMin = {0, 1};
         s.anchorMax = {1, 1};
         s.pivot = {0.5f, 1};
         s.size = {0, 120};
         return s;
     }()},
     {0, 1160, 720, 120}},
    {"ScaleAboutCentrePivot", {720, 1280}, {Scaled(Centered({200, 100}), 1.1f)}, {250, 585, 220, 110}},
    {"ScaleAboutCornerPivot",
     {720, 1280},
     {[] {
         // The anchor stays at the parent's centre (360, 640) while the pivot moves to the rect's
         // own bottom-left. Scaling holds the pivot still, so the halved 100x50 rect starts
         // exactly there.
         Placement s = Scaled(Centered({200, 100}), 0.5f);
         s.pivot = {0, 0};
         return s;
     }()},
     {360, 640, 100, 50}},
    {"MirroredScaleKeepsPositiveSize", {720, 1280}, {Scaled(Centered({200, 100}), -1)}, {260, 590, 200, 100}},
    // Parent 400x600 at (160, 340); child 100x50 at its top-left, inset 10.
    {"NestedCorner",
     {720, 1280},
     {Centered({400, 600}), Corner({0, 1}, {10, -10}, {100, 50})},
     {170, 880, 100, 50}},
    {"NestedStretchInsideInset", {720, 1280}, {Inset(20), Inset(10)}, {30, 30, 660, 1220}},
    // The parent bounces to 1.2 about its centre (360, 640): the child moves out and grows with it.
    {"NestedUnderScaledParent",
     {720, 1280},
     {Scaled(Centered({400, 600}), 1.2f), Corner({0, 1}, {10, -10}, {100, 50})},
     {132, 928, 120, 60}},
    {"ScalesCompose",
     {720, 1280},
     {Scaled(Centered({400, 400}), 2), Scaled(Centered({100, 100}), 0.5f)},
     {310, 590, 100, 100}},
    {"PlainTransformPassesParentRectThrough",
     {720, 1280},
     {Centered({400, 600}), Placement{.plain = true}, Corner({0, 0}, {0, 0}, {40, 40})},
     {160, 340, 40, 40}},
    {"ThreeDeep",
     {720, 1280},
     {Inset(60), Corner({0.5f, 0}, {0, 100}, {300, 200}), Corner({1, 1}, {-5, -5}, {50, 50})},
     {455, 305, 50, 50}},

    // Other screens: 1080x1920 and 360x640 keep the reference units (x1.5, x0.5).
    {"Centre1080", {1080, 1920}, {Centered({200, 100})}, {390, 885, 300, 150}},
    {"TopLeft1080", {1080, 1920}, {Corner({0, 1}, {24, -24}, {200, 80})}, {36, 1764, 300, 120}},
    {"Nested1080",
     {1080, 1920},
     {Scaled(Centered({400, 600}), 1.2f), Corner({0, 1}, {10, -10}, {100, 50})},
     {198, 1392, 180, 90}},
    {"Centre360", {360, 640}, {Centered({200, 100})}, {130, 295, 100, 50}},
    {"StretchInset360", {360, 640}, {Inset(20)}, {10, 10, 340, 620}},
    // A tall phone: matching the width keeps 720 units across and lengthens the canvas.
    {"TallPhoneMatchWidthTopLeft",
     {1080, 2340},
     {Corner({0, 1}, {24, -24}, {200, 80})},
     {36, 2184, 300, 120},
     0},
    // A wide 1280x720 window: 0.5 blends to 1 pixel per unit, canvas 1280x720 units.
    {"WideCentre", {1280, 720}, {Centered({200, 100})}, {540, 310, 200, 100}},
    {"WideTopRight", {1280, 720}, {Corner({1, 1}, {-24, -24}, {200, 80})}, {1056, 616, 200, 80}},
    // Matching the width there: 16/9 pixels per unit, canvas 720x405 units.
    {"WideMatchWidth",
     {1280, 720},
     {Corner({0, 1}, {24, -24}, {200, 80})},
     {42.667f, 535.111f, 355.556f, 142.222f},
     0},
    // Matching the height: 0.5625 pixels per unit, canvas about 2276x1280 units.
    {"WideMatchHeight", {1280, 720}, {Centered({200, 100})}, {583.75f, 331.875f, 112.5f, 56.25f}, 1},
    {"WideExpandCentre",
     {1280, 720},
     {Centered({720, 1280})},
     {437.5f, 0, 405, 720},
     0.5f,
     CanvasScaleMode::Expand},

    // Bad data: safe rects, never NaN.
    {"NegativeWidthCollapsesAtPivot", {720, 1280}, {Centered({-50, 100})}, {360, 590, 0, 100}},
    {"StretchInsetLargerThanParentCollapses", {720, 1280}, {Inset(700)}, {360, 640, 0, 0}},
    {"NaNAnchorsReadAsCentre",
     {720, 1280},
     {[] {
         // Each bad anchor component is replaced by 0.5 on its own; the one good component already
         // is 0.5. The result must therefore equal the plain Centre case.
         Placement s = Centered({200, 100});
         s.anchorMin = {NaN, NaN};
         s.anchorMax = {NaN, 0.5f};
         return s;
     }()},
     {260, 590, 200, 100}},
    {"NaNSizeAndPositionReadAsZero",
     {720, 1280},
     {[] {
         // Components are repaired one at a time: width and x become 0 while height 100 and y
         // offset 10 survive. That gives x = 360 and y = 640 + 10 - 50 = 600.
         Placement s = Centered({NaN, 100}, {NaN, 10});
         return s;
     }()},
     {360, 600, 0, 100}},
    {"NaNScaleReadsAsOne", {720, 1280}, {Scaled(Centered({200, 100}), NaN)}, {260, 590, 200, 100}},
    {"EmptyScreenGivesEmptyCanvas", {0, 0}, {Filling()}, {0, 0, 0, 0}},
};

class LayoutTable : public UiTest, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(LayoutTable, ScreenRect) {
    const LayoutCase& c = GetParam();
    // The cast drops any fraction, so screens in the table should be whole numbers.
    Screen::SetSize(static_cast<int>(c.screen.x), static_cast<int>(c.screen.y));
    Canvas* canvas = MakeCanvas();
    canvas->matchWidthOrHeight = c.match;
    canvas->scaleMode = c.mode;
    // Walks down the chain: each new node is parented to the one before it, and after the loop
    // this points at the last transform, the one under check.
    Component* at = canvas;
    for (std::size_t i = 0; i < c.chain.size(); ++i)
        at = MakeNode("n" + std::to_string(i), at, c.chain[i])->transform;
    // The last placement of a chain must give a RectTransform. A plain one is only useful in the
    // middle, as in PlainTransformPassesParentRectThrough.
    auto* rt = dynamic_cast<RectTransform*>(at);
    ASSERT_NE(rt, nullptr);
    // The tolerance has to cover expected values rounded to three decimals, such as 42.667 for 24
    // units at 16/9 pixels per unit.
    EXPECT_TRUE(Near(rt->ScreenRect(), c.expected, 0.01f));
    // Checks the second way to read the same rect. For Centre1080 it is (260, 590, 200, 100) in
    // units, and a factor of 1.5 turns that into (390, 885, 300, 150) pixels.
    UiRect units = rt->CanvasRect();
    float k = canvas->ScaleFactor();
    EXPECT_TRUE(Near({units.x * k, units.y * k, units.width * k, units.height * k}, c.expected, 0.01f))
        << "canvas units times the scale factor give the pixels";
}

// The row's name becomes part of the test's name, so it must be unique in the table and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Ui, LayoutTable, ::testing::ValuesIn(LAYOUT_CASES),
                         [](const auto& info) { return std::string(info.param.name); });

// The two trailing fields matter to few rows, so they default to the shared reference resolution
// and a constant factor of 1.
struct ScaleCase {
    const char* name;
    Vector2 screen;
    CanvasScaleMode mode;
    float match;
    float factor;  // pixels per unit
    Vector2 referenceResolution = REFERENCE_RESOLUTION;
    float constantFactor = 1;
};

// WideBlend pins how the two ratios are mixed: 1280/720 and 720/1280 at 0.5 give 1, their
// geometric mean, where a plain average would give about 1.17. Expand takes the smaller ratio:
// 1080x2340 has 1.5 across and about 1.83 up, so 1.5. A match of 7 acts as 1, and an empty or
// negative screen gives a factor of 1, which keeps later divisions defined.
const ScaleCase SCALE_CASES[] = {
    {"Reference", {720, 1280}, CanvasScaleMode::ScaleWithScreenSize, 0.5f, 1},
    {"Full1080", {1080, 1920}, CanvasScaleMode::ScaleWithScreenSize, 0.5f, 1.5f},
    {"Half360", {360, 640}, CanvasScaleMode::ScaleWithScreenSize, 0.5f, 0.5f},
    {"WideBlend", {1280, 720}, CanvasScaleMode::ScaleWithScreenSize, 0.5f, 1},
    {"WideMatchWidth", {1280, 720}, CanvasScaleMode::ScaleWithScreenSize, 0, 1280.0f / 720},
    {"WideMatchHeight", {1280, 720}, CanvasScaleMode::ScaleWithScreenSize, 1, 720.0f / 1280},
    {"WideExpand", {1280, 720}, CanvasScaleMode::Expand, 0.5f, 720.0f / 1280},
    {"TallExpand", {1080, 2340}, CanvasScaleMode::Expand, 0.5f, 1.5f},
    {"ConstantPixelSize", {1080, 1920}, CanvasScaleMode::ConstantPixelSize, 0.5f, 2, REFERENCE_RESOLUTION, 2},
    {"MatchOutOfRangeClamps", {1280, 720}, CanvasScaleMode::ScaleWithScreenSize, 7, 720.0f / 1280},
    {"MatchNaNIsHalf", {1080, 1920}, CanvasScaleMode::ScaleWithScreenSize, NaN, 1.5f},
    {"EmptyScreen", {0, 0}, CanvasScaleMode::ScaleWithScreenSize, 0.5f, 1},
    {"NegativeScreen", {-5, 100}, CanvasScaleMode::Expand, 0.5f, 1},
    {"BadReferenceFallsBack", {1080, 1920}, CanvasScaleMode::ScaleWithScreenSize, 0.5f, 1.5f, {0, NaN}},
    {"BadConstantFactor", {720, 1280}, CanvasScaleMode::ConstantPixelSize, 0.5f, 1, REFERENCE_RESOLUTION, -3},
};

class CanvasScaleTable : public UiTest, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(CanvasScaleTable, FactorAndSize) {
    const ScaleCase& c = GetParam();
    Screen::SetSize(static_cast<int>(c.screen.x), static_cast<int>(c.screen.y));
    Canvas* canvas = MakeCanvas();
    canvas->scaleMode = c.mode;
    canvas->matchWidthOrHeight = c.match;
    canvas->referenceResolution = c.referenceResolution;
    // Differs from 1 only in the two ConstantPixelSize rows that test it: 2 is used as given,
    // while -3 is rejected in favour of 1.
    canvas->scaleFactor = c.constantFactor;
    EXPECT_NEAR(canvas->ScaleFactor(), c.factor, 1e-4f);
    Vector2 size = canvas->Size();
    // The canvas size is the screen divided by the factor, with a negative side counted as 0: the
    // -5x100 screen gives 0x100 units. Expected factors must be non-zero for this division.
    EXPECT_NEAR(size.x, std::max(0.0f, c.screen.x) / c.factor, 1e-2f);
    EXPECT_NEAR(size.y, std::max(0.0f, c.screen.y) / c.factor, 1e-2f);
}

INSTANTIATE_TEST_SUITE_P(Ui, CanvasScaleTable, ::testing::ValuesIn(SCALE_CASES),
                         [](const auto& info) { return std::string(info.param.name); });

// Nothing is rebuilt and no frame is stepped between the two checks, so the rect must follow the
// current screen size when read. A result cached from the first call would fail here.
TEST_F(UiTest, LayoutFollowsAScreenResize) {
    Canvas* canvas = MakeCanvas();
    auto* rt = dynamic_cast<RectTransform*>(MakeNode("a", canvas, Centered({200, 100}))->transform);
    EXPECT_TRUE(Near(rt->ScreenRect(), {260, 590, 200, 100}));
    Screen::SetSize(1080, 1920);
    EXPECT_TRUE(Near(rt->ScreenRect(), {390, 885, 300, 150}));
}

TEST_F(UiTest, LocalRectIsRelativeToThePivot) {
    Canvas* canvas = MakeCanvas();
    Placement s = Centered({200, 100});
    // The local rect starts at minus pivot times size: x = -0.25 * 200 = -50 and y = -1 * 100 =
    // -100.
    s.pivot = {0.25f, 1};
    auto* rt = dynamic_cast<RectTransform*>(MakeNode("a", canvas, s)->transform);
    EXPECT_TRUE(Near(rt->GetRect(), {-50, -100, 200, 100}));
}

// With no canvas above it the parent rect is empty, so stretched anchors span nothing and the size
// delta alone is the size. The 40x20 rect is then centred on the origin, which puts its corner at
// (-20, -10).
TEST_F(UiTest, RectWithoutCanvasLaysOutAgainstAnEmptyRect) {
    GameObject* go = W().CreateObject("loose", std::make_unique<RectTransform>());
    auto* rt = static_cast<RectTransform*>(go->transform);
    rt->anchorMin = {0, 0};
    rt->anchorMax = {1, 1};
    rt->sizeDelta = {40, 20};
    EXPECT_EQ(rt->RootCanvas(), nullptr);
    EXPECT_TRUE(Near(rt->ScreenRect(), {-20, -10, 40, 20}));
}

TEST_F(UiTest, NestedCanvasLaysOutAsPartOfTheOuterOne) {
    Canvas* outer = MakeCanvas("outer");
    // The inner canvas gets an inset of its own, so its origin (100, 100) differs from the
    // screen's. The child in its bottom-left corner would land at (0, 0) if the inner canvas were
    // laid out as a root.
    GameObject* inner = MakeNode("inner", outer, Inset(100));
    inner->AddComponent<Canvas>();
    auto* rt = dynamic_cast<RectTransform*>(
        MakeNode("a", inner->transform, Corner({0, 0}, {0, 0}, {10, 10}))->transform);
    // The root is the outermost canvas, not the nearest one.
    EXPECT_EQ(rt->RootCanvas(), outer);
    EXPECT_TRUE(Near(rt->ScreenRect(), {100, 100, 10, 10}));
}

}  // namespace
}  // namespace uitest
