// Button visual states: which state the pointer puts a button in, and the tint its target graphic
// gets (and so the colour the draw list carries).
#include <functional>

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiDrawPass.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace uitest {
namespace {

// The button is 200 x 100 and centred on (360, 640), so it covers x from 260 to 460 and y from 590
// to 690. The first point is its centre and the second is well outside.
constexpr float IN_X = 360, IN_Y = 640, OUT_X = 100, OUT_Y = 100;

struct StateCase {
    const char* name;
    // Runs once the button and its group exist and before the first frame, so the change holds for
    // the whole pointer sequence.
    std::function<void(Button&, CanvasGroup&)> arrange;
    std::vector<PointerStep> frames;
    ButtonState expected;
};

const auto NOTHING = [](Button&, CanvasGroup&) {};

const StateCase STATE_CASES[] = {
    {"PointerElsewhereIsNormal", NOTHING, {Hover(OUT_X, OUT_Y)}, ButtonState::Normal},
    {"HoverIsHighlighted", NOTHING, {Hover(IN_X, IN_Y)}, ButtonState::Highlighted},
    {"HeldIsPressed", NOTHING, {Press(IN_X, IN_Y), Hold(IN_X, IN_Y)}, ButtonState::Pressed},
    {"PressFrameIsPressed", NOTHING, {Press(IN_X, IN_Y)}, ButtonState::Pressed},
    {"AfterReleaseIsHighlighted",
     NOTHING,
     {Press(IN_X, IN_Y), Release(IN_X, IN_Y)},
     ButtonState::Highlighted},
    {"DraggedOffIsNormal", NOTHING, {Press(IN_X, IN_Y), Hold(OUT_X, OUT_Y)}, ButtonState::Normal},
    {"CancelledPressComingBackIsOnlyHighlighted",
     NOTHING,
     {Press(IN_X, IN_Y), Hold(OUT_X, OUT_Y), Hold(IN_X, IN_Y)},
     ButtonState::Highlighted},
    {"NotInteractableIsDisabled",
     [](Button& b, CanvasGroup&) { b.interactable = false; },
     {Press(IN_X, IN_Y), Hold(IN_X, IN_Y)},
     ButtonState::Disabled},
    {"GroupNotInteractableIsDisabled",
     [](Button&, CanvasGroup& g) { g.interactable = false; },
     {Hover(IN_X, IN_Y)},
     ButtonState::Disabled},
};

class StateTable : public UiTest, public ::testing::WithParamInterface<StateCase> {};

TEST_P(StateTable, StateAndTint) {
    const StateCase& c = GetParam();
    GameObject* panel = MakeNode("panel", MakeCanvas(), Filling());
    auto* group = panel->AddComponent<CanvasGroup>();
    Button* b = MakeButton("b", panel->transform, Centered({200, 100}), nullptr);
    auto* image = b->GetComponent<Image>();
    // Distinct channel values show that the tint multiplies the colour and does not replace it:
    // green must come out as 0.5 * tint.g, while red and alpha equal the tint's own.
    image->color = Color(1, 0.5f, 0, 1);
    c.arrange(*b, *group);
    Frames(c.frames);

    EXPECT_EQ(b->GetState(), c.expected);
    // The expected tint is asked from the button, so the rows name only a state and stay valid if
    // the default colours change.
    Color tint = b->TintFor(c.expected);
    EXPECT_EQ(image->tint, tint);
    UiDrawList list;
    BuildUiDrawList(W(), list);
    // Must stop the test when it fails, as the lines below index the first command. The canvas,
    // panel and group add no command of their own.
    ASSERT_EQ(list.size(), 1u);
    EXPECT_FLOAT_EQ(list[0].color.r, tint.r);
    EXPECT_FLOAT_EQ(list[0].color.g, 0.5f * tint.g);
    EXPECT_FLOAT_EQ(list[0].color.a, tint.a);
}

INSTANTIATE_TEST_SUITE_P(Ui, StateTable, ::testing::ValuesIn(STATE_CASES),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(UiTest, TintGoesToTheChosenTargetGraphic) {
    Button* b = MakeButton("b", MakeCanvas(), Centered({200, 100}), nullptr);
    auto* label = MakeNode("label", b, Filling())->AddComponent<Text>();
    label->text = "Go";
    // Moves the tint from the button's own image to the label; the image must then stay white even
    // while the button is pressed.
    b->targetGraphic = label;
    Frames({Press(IN_X, IN_Y), Hold(IN_X, IN_Y)});
    EXPECT_EQ(label->tint, b->pressedColor);
    EXPECT_EQ(b->GetComponent<Image>()->tint, Color::White());
}

TEST_F(UiTest, DisablingTheButtonComponentClearsItsTint) {
    Button* b = MakeButton("b", MakeCanvas(), Centered({200, 100}), nullptr);
    Frames({Press(IN_X, IN_Y), Hold(IN_X, IN_Y)});
    ASSERT_EQ(b->GetComponent<Image>()->tint, b->pressedColor);
    b->SetEnabled(false);
    // Checked without another frame, so disabling has to reset the tint at once. The graphic gets
    // the normal colour back, although GetState reports Disabled.
    EXPECT_EQ(b->GetComponent<Image>()->tint, b->normalColor);
    EXPECT_EQ(b->GetState(), ButtonState::Disabled);
}

}  // namespace
}  // namespace uitest
