// The draw list: group alpha, what is left out, back-to-front order, and the pixel values each kind
// of graphic hands the backend.
#include <functional>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiDrawPass.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace uitest {
namespace {

constexpr float NaN = std::numeric_limits<float>::quiet_NaN();

class DrawTest : public UiTest {
protected:
    // An empty measure makes best-fit text use the built-in estimate; tests that need exact sizes
    // pass their own function.
    UiDrawList Build(const TextMeasure& measure = {}) {
        UiDrawList list;
        BuildUiDrawList(W(), list, measure);
        return list;
    }
    // Builds a fresh list on each call, so a test can change the scene and compare names again.
    // The names come back in drawing order, first drawn first.
    std::vector<std::string> Names() {
        std::vector<std::string> out;
        for (const UiDrawCommand& c : Build())
            out.push_back(c.source ? c.source->gameObject->name : "?");
        return out;
    }
};

struct AlphaCase {
    const char* name;
    std::vector<float> groups;  // outer to inner, one object each
    float imageAlpha;
    float expected;
    // The empty default lets a row leave this out; only the row that disables a group needs it.
    std::function<void(std::vector<CanvasGroup*>&)> arrange = [](std::vector<CanvasGroup*>&) {};
};

const AlphaCase ALPHA_CASES[] = {
    {"NoGroup", {}, 0.8f, 0.8f},
    {"OneGroup", {0.5f}, 1, 0.5f},
    {"NestedGroupsMultiply", {0.5f, 0.5f}, 0.8f, 0.2f},
    {"DisabledGroupIgnored",
     {0.5f, 0.25f},
     1,
     0.5f,
     [](std::vector<CanvasGroup*>& g) { g[1]->SetEnabled(false); }},
    {"AlphaAboveOneClamps", {3}, 0.5f, 0.5f},
    {"NaNGroupAlphaCountsAsOne", {NaN}, 0.5f, 0.5f},
};

class AlphaTable : public DrawTest, public ::testing::WithParamInterface<AlphaCase> {};

TEST_P(AlphaTable, GroupAlphaMultipliesIntoTheColour) {
    const AlphaCase& c = GetParam();
    Component* at = MakeCanvas();
    std::vector<CanvasGroup*> groups;
    for (float a : c.groups) {
        GameObject* go = MakeNode("group", at, Filling());
        groups.push_back(go->AddComponent<CanvasGroup>());
        groups.back()->alpha = a;
        // Each new group goes under the previous one and the image under the last, so the groups
        // nest in the order of the row.
        at = go->transform;
    }
    c.arrange(groups);
    MakeImage("img", at, Centered({10, 10}), Color(0.2f, 0.4f, 0.6f, c.imageAlpha));
    UiDrawList list = Build();
    ASSERT_EQ(list.size(), 1u);
    EXPECT_NEAR(list[0].color.a, c.expected, 1e-6f);
    EXPECT_FLOAT_EQ(list[0].color.g, 0.4f) << "alpha only";
}

INSTANTIATE_TEST_SUITE_P(Ui, AlphaTable, ::testing::ValuesIn(ALPHA_CASES),
                         [](const auto& info) { return std::string(info.param.name); });

struct HiddenCase {
    const char* name;
    std::function<void(Canvas&, GameObject& panel, Image& hidden)> hide;
};

const HiddenCase HIDDEN_CASES[] = {
    {"InactiveObject", [](Canvas&, GameObject&, Image& i) { i.gameObject->SetActive(false); }},
    {"InactiveParent", [](Canvas&, GameObject& p, Image&) { p.SetActive(false); }},
    {"DisabledImage", [](Canvas&, GameObject&, Image& i) { i.SetEnabled(false); }},
    {"TransparentColour", [](Canvas&, GameObject&, Image& i) { i.color.a = 0; }},
    {"NaNColour", [](Canvas&, GameObject&, Image& i) { i.color = Color(NaN, NaN, NaN, NaN); }},
    {"GroupAtZero", [](Canvas&, GameObject& p, Image&) { p.AddComponent<CanvasGroup>()->alpha = 0; }},
    {"ZeroSize",
     [](Canvas&, GameObject&, Image& i) {
         // One zero side is enough to leave the image out, even with a height of 40.
         static_cast<RectTransform*>(i.transform)->sizeDelta = {0, 40};
     }},
};

class HiddenTable : public DrawTest, public ::testing::WithParamInterface<HiddenCase> {};

TEST_P(HiddenTable, NotDrawnWhileItsSiblingIs) {
    Canvas* canvas = MakeCanvas();
    GameObject* panel = MakeNode("panel", canvas, Filling());
    Image* hidden = MakeImage("hidden", panel->transform, Centered({10, 10}));
    // A child of the canvas and not of the panel, so hiding the panel cannot take it away too. Its
    // presence shows that the list was built and that only the hidden image was left out.
    MakeImage("shown", canvas, Centered({10, 10}));
    GetParam().hide(*canvas, *panel, *hidden);
    EXPECT_EQ(Names(), std::vector<std::string>{"shown"});
}

INSTANTIATE_TEST_SUITE_P(Ui, HiddenTable, ::testing::ValuesIn(HIDDEN_CASES),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DrawTest, InactiveOrDisabledCanvasDrawsNothing) {
    Canvas* a = MakeCanvas("a");
    MakeImage("x", a, Centered({10, 10}));
    a->SetEnabled(false);
    EXPECT_TRUE(Build().empty());
    // Enabled again first, so that the next check depends on the inactive object alone.
    a->SetEnabled(true);
    a->gameObject->SetActive(false);
    EXPECT_TRUE(Build().empty());
}

TEST_F(DrawTest, OrderFollowsSortingOrderThenHierarchy) {
    Canvas* a = MakeCanvas("A", 1);
    Canvas* b = MakeCanvas("B", 0);
    Canvas* c = MakeCanvas("C", 1);
    MakeImage("a1", a, Centered({10, 10}));
    Image* a2 = MakeImage("a2", a, Centered({10, 10}));
    MakeImage("a2child", a2, Centered({5, 5}));
    MakeImage("b1", b, Centered({10, 10}));
    MakeImage("c1", c, Centered({10, 10}));
    // B has the lowest sorting order and draws first. A and C tie at 1, so the one created first
    // goes first. Within a canvas a child follows its parent directly, before the parent's next
    // sibling.
    EXPECT_EQ(Names(), (std::vector<std::string>{"b1", "a1", "a2", "a2child", "c1"}));

    // The child moves along with its parent, so the pair now comes before a1. Raising B to 2 at
    // the same time puts it behind the tied canvases.
    a2->transform->SetSiblingIndex(0);
    b->sortingOrder = 2;
    EXPECT_EQ(Names(), (std::vector<std::string>{"a2", "a2child", "a1", "c1", "b1"}));
}

TEST_F(DrawTest, EqualOrdersStayInCreationOrderThroughReEnablingAndDestroying) {
    Canvas* a = MakeCanvas("A");
    Canvas* b = MakeCanvas("B");
    Canvas* c = MakeCanvas("C");
    MakeImage("a1", a, Centered({10, 10}));
    MakeImage("b1", b, Centered({10, 10}));
    MakeImage("c1", c, Centered({10, 10}));
    a->SetEnabled(false);
    a->SetEnabled(true);  // enabled last, still made first
    b->gameObject->SetActive(false);
    b->gameObject->SetActive(true);
    EXPECT_EQ(Names(), (std::vector<std::string>{"a1", "b1", "c1"}));
    W().Destroy(b->gameObject);
    // Destroy takes effect at the end of a frame, so the canvas leaves the list only after this
    // step.
    Step();
    EXPECT_EQ(Names(), (std::vector<std::string>{"a1", "c1"}));
}

TEST_F(DrawTest, ImageValuesArePixels) {
    // On this screen one layout unit is 1.5 pixels. The 200 x 100 panel becomes 300 x 150 around
    // the centre (540, 960), so its corner is at 540 - 150 = 390 and 960 - 75 = 885. The radius of
    // 20 and softness of 4 scale the same way, to 30 and 6.
    Screen::SetSize(1080, 1920);
    Canvas* canvas = MakeCanvas();
    Image* panel = MakeImage("panel", canvas, Centered({200, 100}), Color::FromHex(0x2F80ED, 0.9f));
    panel->cornerRadius = 20;
    panel->softness = 4;
    panel->sprite = "coin";
    Image* pill = MakeImage("pill", canvas, Centered({200, 100}));
    // 750 pixels after scaling, far more than fits, so it is cut to 75, half of the 150 pixel
    // height, which gives fully round ends.
    pill->cornerRadius = 500;
    Image* bad = MakeImage("bad", canvas, Centered({200, 100}));
    // Negative and NaN values must reach the backend as 0, not as they are.
    bad->cornerRadius = -5;
    bad->softness = NaN;

    UiDrawList list = Build();
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].kind, UiDrawKind::Quad);
    EXPECT_TRUE(Near(list[0].rect, {390, 885, 300, 150}));
    EXPECT_EQ(list[0].color, Color::FromHex(0x2F80ED, 0.9f));
    EXPECT_FLOAT_EQ(list[0].cornerRadius, 30);
    EXPECT_FLOAT_EQ(list[0].softness, 6);
    EXPECT_EQ(list[0].sprite, "coin");
    EXPECT_EQ(list[0].texture, nullptr);
    EXPECT_FLOAT_EQ(list[1].cornerRadius, 75) << "at most half the shorter side";
    EXPECT_FLOAT_EQ(list[2].cornerRadius, 0);
    EXPECT_FLOAT_EQ(list[2].softness, 0);
}

TEST_F(DrawTest, RawImageUvRect) {
    Canvas* canvas = MakeCanvas();
    auto* raw = MakeNode("raw", canvas, Centered({64, 64}))->AddComponent<RawImage>();
    raw->uvRect = {0.5f, 0, 0.5f, 0.25f};
    auto* bad = MakeNode("bad", canvas, Centered({64, 64}))->AddComponent<RawImage>();
    // Two bad components make the whole rect fall back to the full texture, 0, 0, 1, 1. The good
    // one above passes through unchanged, because uv values are fractions and do not scale with
    // the screen.
    bad->uvRect = {NaN, 0, NaN, 1};
    UiDrawList list = Build();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].uv, (UiRect{0.5f, 0, 0.5f, 0.25f}));
    EXPECT_EQ(list[1].uv, (UiRect{0, 0, 1, 1}));
}

class TextDrawTest : public DrawTest {
protected:
    Text* Label(Component* parent, const Placement& s, std::string text, float fontSize) {
        auto* label = MakeNode("label", parent, s)->AddComponent<Text>();
        label->text = std::move(text);
        label->fontSize = fontSize;
        return label;
    }
    // Half an em per byte, one em tall: easy sizes to reason about.
    static Vector2 Measure(std::string_view text, float size) {
        // size() counts bytes, so the result matches the glyph count only for plain ASCII labels
        // like the ones used here.
        return {0.5f * size * static_cast<float>(text.size()), size};
    }
};

TEST_F(TextDrawTest, LabelValues) {
    Screen::SetSize(1080, 1920);
    // At 1.5 pixels per unit the label is 450 x 120 and its centre lies 840 above the middle, at y
    // 1800. That puts its corner at 540 - 225 = 315 and 1800 - 60 = 1740, and makes the font 60.
    Text* label = Label(MakeCanvas(), Centered({300, 80}, {0, 560}), "Level-01", 40);
    label->alignment = TextAnchor::UpperRight;
    label->outline = true;
    label->shadow = true;
    label->color = Color(1, 1, 1, 0.5f);
    UiDrawList list = Build();
    ASSERT_EQ(list.size(), 1u);
    const UiDrawCommand& c = list[0];
    EXPECT_EQ(c.kind, UiDrawKind::Text);
    EXPECT_EQ(c.text, "Level-01");
    EXPECT_FLOAT_EQ(c.fontSize, 60);
    EXPECT_TRUE(Near(c.rect, {315, 1740, 450, 120}));
    EXPECT_EQ(c.alignment, TextAnchor::UpperRight);
    EXPECT_TRUE(c.outline);
    EXPECT_TRUE(c.shadow);
    EXPECT_FLOAT_EQ(c.outlineColor.a, 0.5f) << "the outline fades with the label";
}

TEST_F(TextDrawTest, LabelScalesWithItsButton) {
    // The button's own scale multiplies into its children: 40 * 1.25 = 50 for the font. The
    // filling label takes the scaled size of 375 x 125, centred on (360, 640), which gives the
    // corner at 172.5, 577.5.
    GameObject* button = MakeNode("button", MakeCanvas(), Scaled(Centered({300, 100}), 1.25f));
    Label(button->transform, Filling(), "Retry", 40);
    UiDrawList list = Build();
    ASSERT_EQ(list.size(), 1u);
    EXPECT_FLOAT_EQ(list[0].fontSize, 50);
    EXPECT_TRUE(Near(list[0].rect, {172.5f, 577.5f, 375, 125}));
}

struct FitCase {
    const char* name;
    std::string text;
    float fontSize;
    bool bestFit;
    // Matters only with bestFit: the size does not shrink below it, even if the text then
    // overflows.
    float minFontSize;
    float expected;  // pixels; 0: nothing drawn
};

// The rect is 200 x 50 pixels; with Measure a label of n bytes at size s is 0.5*n*s wide, s tall.
const FitCase FIT_CASES[] = {
    {"FixedSizeOverflows", "Level-01", 60, false, 10, 60},
    {"AlreadyFits", "Go", 40, true, 10, 40},
    {"ShrinksToTheLargestWholeSizeThatFits", "Level-01", 60, true, 10, 50},
    {"HeightLimits", "Hi", 80, true, 10, 50},
    {"LongTextShrinks", "No thanks, maybe later", 60, true, 10, 18},
    {"StopsAtTheMinimum", "A very long label that cannot possibly fit", 60, true, 12, 12},
    {"MinimumAboveSizeUsesSize", "Level-01", 30, true, 80, 30},
    {"EmptyDrawsNothing", "", 40, false, 10, 0},
    {"ZeroSizeDrawsNothing", "Go", 0, false, 10, 0},
    {"NegativeSizeDrawsNothing", "Go", -8, true, 10, 0},
    {"NaNSizeDrawsNothing", "Go", NaN, false, 10, 0},
};

class FitTable : public TextDrawTest, public ::testing::WithParamInterface<FitCase> {};

// Level-01 has 8 bytes, so its width is 4 * s and 200 pixels allow 50. The 22 byte text allows 200
// / 11 = 18.18, cut to the whole size 18. The 42 byte text would need about 9.5, so it stops at
// its minimum of 12 and overflows. A minimum of 80 above a size of 30 does not enlarge the label.
TEST_P(FitTable, PixelSize) {
    const FitCase& c = GetParam();
    Text* label = Label(MakeCanvas(), Centered({200, 50}), c.text, c.fontSize);
    label->bestFit = c.bestFit;
    label->minFontSize = c.minFontSize;
    UiDrawList list = Build(&TextDrawTest::Measure);
    // Zero marks the rows that must draw nothing; returning here keeps them away from list[0].
    if (c.expected == 0) {
        EXPECT_TRUE(list.empty());
        return;
    }
    ASSERT_EQ(list.size(), 1u);
    EXPECT_FLOAT_EQ(list[0].fontSize, c.expected);
}

INSTANTIATE_TEST_SUITE_P(Ui, FitTable, ::testing::ValuesIn(FIT_CASES),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TextDrawTest, BestFitWithoutAMeasureUsesTheEstimate) {
    Text* label = Label(MakeCanvas(), Centered({200, 50}), "Level-01", 60);
    label->bestFit = true;
    // Built without a measure, so the size rests on the estimate alone. Both limits come to about
    // 41.7, and the result is cut down to a whole size, not rounded up to 42.
    UiDrawList list = Build();
    ASSERT_EQ(list.size(), 1u);
    // 8 glyphs at 0.6 em: 200 / 4.8 = 41.7 wide; 50 / 1.2 = 41.7 tall.
    EXPECT_FLOAT_EQ(list[0].fontSize, 41);
}

TEST_F(DrawTest, RebuildingReplacesTheList) {
    Canvas* canvas = MakeCanvas();
    MakeImage("a", canvas, Centered({10, 10}));
    UiDrawList list;
    BuildUiDrawList(W(), list);
    // The second build goes into the list that already holds the first result; a size of 1 shows
    // that the old commands are cleared and not added to.
    BuildUiDrawList(W(), list);
    EXPECT_EQ(list.size(), 1u);
}

TEST_F(DrawTest, DestroyedObjectsDisappearAfterTheFrame) {
    Canvas* canvas = MakeCanvas();
    Image* a = MakeImage("a", canvas, Centered({10, 10}));
    MakeImage("b", canvas, Centered({10, 10}));
    W().Destroy(a->gameObject);
    // The frame has to end before the object is really gone, and the sibling must stay in the
    // list.
    Step();
    EXPECT_EQ(Names(), std::vector<std::string>{"b"});
}

}  // namespace
}  // namespace uitest
