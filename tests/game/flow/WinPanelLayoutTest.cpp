// The win panel as it is drawn, on a large and a small phone screen: the title keeps clear of the stars
// on its ribbon, every multiplier fits its band, and the needle covers no multiplier at any angle of its
// swing. Labels are measured with the game's own font, as the interface renderer measures them.
#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/TextRenderer.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiDrawPass.h"
#include "game/views/GaugeNeedle.h"
#include "tests/game/support/GameTestSupport.h"

using namespace gametest;
using engine::ui::UiDrawCommand;
using engine::ui::UiDrawKind;
using engine::ui::UiRect;

namespace {

// Wins a level at a given screen size, builds the interface's draw list and checks the rectangles
// in it. SetUp opens the panel and finds the needle; each test calls Draw first, looks up commands
// by object name through Named and One, and turns labels into glyph boxes with Glyphs. The
// pointers those lookups return lead into the fixture's list, so they must not be used after
// another Draw. The needle sweep reads the needle's transform directly and so needs just one Draw.
struct ScreenSize {
    int width, height;
};

// GoogleTest finds this overload by the argument's type and prints a size such as 720x1280 instead
// of raw bytes.
void PrintTo(const ScreenSize& s, std::ostream* os) {
    *os << s.width << "x" << s.height;
}

// The comparisons are strict, so boxes that merely share an edge do not overlap: one ending at x =
// 10 and one starting there are apart.
bool Overlap(const UiRect& a, const UiRect& b) {
    return a.x < b.XMax() && b.x < a.XMax() && a.y < b.YMax() && b.y < a.YMax();
}

std::string Describe(const UiRect& r) {
    return "[" + std::to_string(r.x) + ", " + std::to_string(r.XMax()) + "] x [" + std::to_string(r.y) +
           ", " + std::to_string(r.YMax()) + "]";
}

class WinPanelLayoutTest : public GameTest, public ::testing::WithParamInterface<ScreenSize> {
protected:
    void SetUp() override {
        GameTest::SetUp();
        // A fatal failure in SetUp keeps the test body from running, so no test measures with a
        // missing font or uses a null needle.
        ASSERT_TRUE(font.HasFont()) << "the game's font is not installed";
        // Set before the level starts, so the scene is laid out for this size from its first
        // frame.
        engine::Screen::SetSize(GetParam().width, GetParam().height);
        StartLevel(0);
        auto& game = *trailtown::GameController::instance;
        // Makes the win counter equal to the number of spawned cars, so the panel opens without
        // playing the level.
        game.WinCounter = static_cast<int>(game.levelManager->spawnCar.size());
        game.GameWinPanel();
        Idle();
        ASSERT_TRUE(game.WinPanel->ActiveSelf());
        panel = game.WinPanel.Get();
        needle = game.CoinPointer->GetComponent<trailtown::GaugeNeedle>();
        ASSERT_NE(needle, nullptr);
    }

    void Draw() {
        // The pass measures by size alone; the outline's extra width is added later, in Glyphs.
        engine::ui::BuildUiDrawList(*world, list, [this](std::string_view text, float size) {
            engine::TextStyle s;
            s.size = size;
            return font.Measure(text, s);
        });
    }
    // The panel's commands drawn for objects of this name.
    std::vector<const UiDrawCommand*> Named(const std::string& name, UiDrawKind kind) const {
        // Kind and name alone are not enough, since objects elsewhere in the scene may share a
        // name; the parent check keeps to this panel.
        std::vector<const UiDrawCommand*> out;
        for (const UiDrawCommand& c : list)
            if (c.kind == kind && c.source && c.source->gameObject->name == name &&
                c.source->transform->IsChildOf(*panel->transform))
                out.push_back(&c);
        return out;
    }
    const UiDrawCommand* One(const std::string& name, UiDrawKind kind) const {
        auto found = Named(name, kind);
        // EXPECT rather than ASSERT, because ASSERT needs a function that returns void. The result
        // is null when nothing matches, so callers must check it before use.
        EXPECT_EQ(found.size(), 1u) << name;
        return found.empty() ? nullptr : found[0];
    }
    // Where the label's glyphs land, outline included, as the renderer draws a centred label.
    UiRect Glyphs(const UiDrawCommand& c) {
        engine::TextStyle s;
        s.size = c.fontSize;
        // The outline is 7% of the font size, rounded, and at least one pixel: size 40 gives 2.8,
        // so 3, and size 9 gives 0.63, so 1.
        if (c.outline) s.outline = std::max(1.0f, std::round(c.fontSize * 0.07f));
        engine::Vector2 size = font.Measure(c.text, s);
        engine::Rect r = engine::Align({c.rect.x, c.rect.y, c.rect.width, c.rect.height}, size,
                                       engine::HAlign::Center, engine::VAlign::Middle);
        return {r.x, r.y, r.width, r.height};
    }
    // Layout units assume a screen 720 wide, so a 360-pixel screen has half a pixel per unit.
    float PixelsPerUnit() const { return GetParam().width / 720.0f; }

    engine::TextRenderer font;
    engine::ui::UiDrawList list;
    engine::GameObject* panel = nullptr;
    trailtown::GaugeNeedle* needle = nullptr;
};

TEST_P(WinPanelLayoutTest, TitleFitsItsRibbonBetweenTheStarsAndStaysLarge) {
    Draw();
    const UiDrawCommand* title = One("Title", UiDrawKind::Text);
    const UiDrawCommand* ribbon = One("Ribbon", UiDrawKind::Quad);
    const UiDrawCommand* left = One("StarL", UiDrawKind::Quad);
    const UiDrawCommand* right = One("StarR", UiDrawKind::Quad);
    ASSERT_TRUE(title && ribbon && left && right);
    ASSERT_EQ(title->text, "Level Complete!");
    UiRect glyphs = Glyphs(*title);
    SCOPED_TRACE("title " + Describe(glyphs));
    EXPECT_GE(glyphs.x, left->rect.XMax()) << "the left star covers the first letter";
    EXPECT_LE(glyphs.XMax(), right->rect.x) << "the right star covers the last letter";
    EXPECT_GE(glyphs.y, ribbon->rect.y);
    EXPECT_LE(glyphs.YMax(), ribbon->rect.YMax());
    // Keeps the title from passing the fit checks by shrinking: it needs 40 pixels on the 720-wide
    // screen and 20 on the 360-wide one.
    EXPECT_GE(title->fontSize, 40 * PixelsPerUnit()) << "shrunk past a title's size";
}

TEST_P(WinPanelLayoutTest, EveryMultiplierFitsItsBandAndNoAngleOfTheNeedleCoversOne) {
    Draw();
    auto mults = Named("Mult", UiDrawKind::Text);
    ASSERT_EQ(mults.size(), 5u);
    for (const UiDrawCommand* m : mults) {
        SCOPED_TRACE(m->source->transform->GetParent()->gameObject->name + " " + m->text);
        // The band is the label's parent, found by name, so each band needs a name of its own
        // within the panel.
        auto band = Named(m->source->transform->GetParent()->gameObject->name, UiDrawKind::Quad);
        ASSERT_EQ(band.size(), 1u);
        UiRect glyphs = Glyphs(*m);
        EXPECT_GE(glyphs.x, band[0]->rect.x);
        EXPECT_LE(glyphs.XMax(), band[0]->rect.XMax());
        // A limit in real pixels, not scaled with the screen, which makes the small screen the
        // harder case.
        EXPECT_GE(m->fontSize, 9.0f) << "too small to read";
    }

    auto* rect = dynamic_cast<engine::ui::RectTransform*>(needle->transform);
    ASSERT_NE(rect, nullptr);
    // Its swing runs from -20 to 20 degrees; it stops wherever the player taps.
    for (float angle = -20; angle <= 20; angle += 0.25f) {
        // The angle is set by hand, so Place must run before the rectangle is read, or it would
        // belong to the previous angle. Steps of 0.25 are exact in binary, so the loop reaches 20
        // itself: 161 positions.
        rect->SetLocalEulerAngles({0, 0, angle});
        needle->Place();
        UiRect at = rect->ScreenRect();
        // Tests against the label's whole rectangle, not its measured glyphs.
        for (const UiDrawCommand* m : mults)
            EXPECT_FALSE(Overlap(at, m->rect)) << "needle at " << angle << " degrees " << Describe(at)
                                               << " covers " << m->text << " " << Describe(m->rect);
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, WinPanelLayoutTest,
                         ::testing::Values(ScreenSize{720, 1280}, ScreenSize{360, 640}),
                         [](const auto& info) {
                             // GoogleTest allows only letters, digits and underscores in these
                             // names, which the x between the numbers respects.
                             return std::to_string(info.param.width) + "x" +
                                    std::to_string(info.param.height);
                         });

}  // namespace
