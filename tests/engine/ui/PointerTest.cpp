// The pointer pass: which button a press and release click, through overlaps, groups and inactive
// objects; listeners added and removed at run time; IsPointerOverUi next to the raw input.
#include <functional>

#include "engine/core/GameObject.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace uitest {
namespace {

// Both buttons cover pixels (260..460, 590..690); the front one is a later sibling, inside a panel
// with a CanvasGroup.
constexpr float IN_X = 360, IN_Y = 640, OUT_X = 100, OUT_Y = 100;

// The front button sits under the panel and the back one directly under the canvas, so changes to
// the group or panel affect only the front. Zero counters let a table row state its expected
// clicks as plain totals.
struct Scene {
    Canvas* canvas;
    Button* back;
    GameObject* panel;
    CanvasGroup* group;
    Button* front;
    int backClicks = 0;
    int frontClicks = 0;
};

// A row changes the built scene, plays its pointer steps and states the total clicks on each
// button. Front 0 with back 0 means the press was swallowed or cancelled; front 0 with back 1
// means it passed through to the button behind.
struct ClickCase {
    const char* name;
    std::function<void(Scene&)> arrange;
    std::vector<PointerStep> frames;
    int front;
    int back;
};

// An ordinary click at the centre of both buttons, with a held frame between press and release.
const std::vector<PointerStep> TAP = {Press(IN_X, IN_Y), Hold(IN_X, IN_Y), Release(IN_X, IN_Y)};
// For rows that use the scene as built. The test calls the function without checking it, and
// calling an empty std::function throws, so a row can't leave it out.
const auto NOTHING = [](Scene&) {};

// Leaving the button once cancels the press for good: in DragOffAndBackDoesNotClick the pointer is
// back inside at release and still nothing clicks. In the edge row the first tap at (260, 590) is
// on the included lower edges and clicks, while x = 460 is the excluded right edge and misses, so
// two taps give one click.
const ClickCase CLICK_CASES[] = {
    {"PressAndReleaseInsideClicksTopOnce", NOTHING, TAP, 1, 0},
    {"PressAndReleaseInOneFrame", NOTHING, {TapInOneFrame(IN_X, IN_Y)}, 1, 0},
    {"MovingInsideTheButtonStillClicks", NOTHING, {Press(300, 600), Hold(420, 680), Release(450, 610)}, 1, 0},
    {"ReleaseOutsideDoesNotClick",
     NOTHING,
     {Press(IN_X, IN_Y), Hold(IN_X, IN_Y), Release(OUT_X, OUT_Y)},
     0,
     0},
    {"DragOffAndBackDoesNotClick",
     NOTHING,
     {Press(IN_X, IN_Y), Hold(OUT_X, OUT_Y), Hold(IN_X, IN_Y), Release(IN_X, IN_Y)},
     0,
     0},
    {"PressOutsideReleaseInsideDoesNotClick",
     NOTHING,
     {Press(OUT_X, OUT_Y), Hold(IN_X, IN_Y), Release(IN_X, IN_Y)},
     0,
     0},
    {"HoverWithoutPressDoesNotClick", NOTHING, {Hover(IN_X, IN_Y), Hover(IN_X, IN_Y)}, 0, 0},
    {"OnTheEdgePixelsHalfOpen",
     NOTHING,
     {Press(260, 590), Release(260, 590), Press(460, 640), Release(460, 640)},
     1,
     0},
    {"NotInteractableDoesNotClickAndStillCovers", [](Scene& s) { s.front->interactable = false; }, TAP, 0, 0},
    {"GroupNotInteractableButBlockingSwallowsTheClick", [](Scene& s) { s.group->interactable = false; }, TAP,
     0, 0},
    {"DisabledGroupHasNoEffect",
     [](Scene& s) {
         // The group is first made to refuse clicks and then disabled. The front click still
         // arriving shows that a disabled group's settings are ignored.
         s.group->interactable = false;
         s.group->SetEnabled(false);
     },
     TAP, 1, 0},
    {"GroupNotBlockingLetsTheClickThrough", [](Scene& s) { s.group->blocksRaycasts = false; }, TAP, 0, 1},
    {"FadedOutNonBlockingGroupLetsTheClickThrough",
     [](Scene& s) {
         // Not blocking is what lets the click through, as the row above shows; this one checks
         // that an alpha of 0 does not get in its way.
         s.group->alpha = 0;
         s.group->blocksRaycasts = false;
     },
     TAP, 0, 1},
    {"InactivePanelLetsTheClickThrough", [](Scene& s) { s.panel->SetActive(false); }, TAP, 0, 1},
    {"InactiveButtonObjectLetsTheClickThrough", [](Scene& s) { s.front->gameObject->SetActive(false); }, TAP,
     0, 1},
    {"NonRaycastImageLetsTheClickThrough",
     [](Scene& s) { s.front->GetComponent<Image>()->raycastTarget = false; }, TAP, 0, 1},
    {"DisabledImageLetsTheClickThrough", [](Scene& s) { s.front->GetComponent<Image>()->SetEnabled(false); },
     TAP, 0, 1},
    {"EarlierSiblingOnTopAfterReorder", [](Scene& s) { s.back->transform->SetAsLastSibling(); }, TAP, 0, 1},
    {"InactiveCanvasTakesNothing", [](Scene& s) { s.canvas->gameObject->SetActive(false); }, TAP, 0, 0},
};

// Shared by the click table and the hover table, so both judge the same overlap.
class TwoButtonsTest : public UiTest {
protected:
    // The order of creation matters: the back button comes first, so the panel is the later
    // sibling and draws and hits above it. The panel fills the canvas, which gives the front
    // button the same centred rect as the back one.
    Scene Build() {
        Scene s;
        s.canvas = MakeCanvas();
        s.back = MakeButton("back", s.canvas, Centered({200, 100}), &s.backClicks);
        s.panel = MakeNode("panel", s.canvas, Filling());
        s.group = s.panel->AddComponent<CanvasGroup>();
        s.front = MakeButton("front", s.panel->transform, Centered({200, 100}), &s.frontClicks);
        return s;
    }
};

class ClickTable : public TwoButtonsTest, public ::testing::WithParamInterface<ClickCase> {};

TEST_P(ClickTable, Clicks) {
    const ClickCase& c = GetParam();
    Scene s = Build();
    c.arrange(s);
    Frames(c.frames);
    // Two idle frames after the gesture expose a click that arrives late or fires a second time.
    Frames({Hover(IN_X, IN_Y), Hover(IN_X, IN_Y)});
    EXPECT_EQ(s.frontClicks, c.front);
    EXPECT_EQ(s.backClicks, c.back);
}

INSTANTIATE_TEST_SUITE_P(Ui, ClickTable, ::testing::ValuesIn(CLICK_CASES),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(UiTest, BecomingNotInteractableMidPressCancelsTheClick) {
    int clicks = 0;
    Button* b = MakeButton("b", MakeCanvas(), Centered({200, 100}), &clicks);
    Frames({Press(IN_X, IN_Y), Hold(IN_X, IN_Y)});
    b->interactable = false;
    // The pass needs a frame in which it sees the button refusing input. Without this held frame
    // the flag would be back on before the release and the change would go unnoticed.
    Frame(Hold(IN_X, IN_Y));
    b->interactable = true;
    Frame(Release(IN_X, IN_Y));
    EXPECT_EQ(clicks, 0);
}

TEST_F(UiTest, PressSlidingOntoAnotherButtonClicksNeither) {
    int left = 0, right = 0;
    Canvas* canvas = MakeCanvas();
    MakeButton("left", canvas, Centered({200, 100}, {-100, 0}), &left);
    MakeButton("right", canvas, Centered({200, 100}, {100, 0}), &right);
    // The buttons meet at x = 360: the left covers 160 to 360, the right 360 to 560. The press at
    // 300 belongs to the left one and the release at 420 to the right one, so neither saw both.
    Frames({Press(300, IN_Y), Hold(420, IN_Y), Release(420, IN_Y)});
    EXPECT_EQ(left, 0);
    EXPECT_EQ(right, 0);
}

TEST_F(UiTest, HigherSortingOrderCanvasIsOnTopWhateverTheCreationOrder) {
    int high = 0, low = 0;
    // Created first on purpose: by creation order alone the other canvas would be on top.
    MakeButton("high", MakeCanvas("high", 5), Centered({200, 100}), &high);
    MakeButton("low", MakeCanvas("low", 1), Centered({200, 100}), &low);
    Tap(IN_X, IN_Y);
    EXPECT_EQ(high, 1);
    EXPECT_EQ(low, 0);
}

TEST_F(UiTest, LabelOnAButtonPressesTheButton) {
    int clicks = 0;
    Button* b = MakeButton("b", MakeCanvas(), Centered({200, 100}), &clicks);
    auto* label = MakeNode("label", b, Filling())->AddComponent<Text>();
    label->text = "Retry";
    // Makes the label the topmost thing hit over the whole button. The click then has to be passed
    // up from the label to its parent button.
    label->raycastTarget = true;
    Tap(IN_X, IN_Y);
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiTest, PressBounceScaleMovesTheHitArea) {
    int clicks = 0;
    Button* b = MakeButton("b", MakeCanvas(), Centered({200, 100}), &clicks);
    b->transform->SetLocalScale({0.5f, 0.5f, 1});  // now 310..410
    // 440 lies inside the unscaled 260 to 460 but outside the scaled area, so a hit test that
    // ignored scale would click here.
    Tap(440, IN_Y);
    EXPECT_EQ(clicks, 0);
    Tap(400, IN_Y);
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiTest, RoundedCornersDoNotCatchThePointer) {
    Image* image = MakeImage("pill", MakeCanvas(), Centered({200, 100}));
    // Half the height of 100, so both ends are half circles, with centres at (310, 640) and (410,
    // 640). The point (262, 592) is 48 away from the left centre on each axis, about 68 in all,
    // and so outside the radius of 50 though inside the rect.
    image->cornerRadius = 50;
    auto* events = EventSystem::Current();
    EXPECT_EQ(events->Raycast({262, 592}), nullptr) << "outside the bottom-left arc";
    EXPECT_EQ(events->Raycast({310, 640}), image) << "on the arc's centre line";
    EXPECT_EQ(events->Raycast({360, 592}), image) << "along the straight edge";
}

TEST_F(UiTest, ListenersAddedAndRemovedAtRunTime) {
    Button* b = MakeButton("b", MakeCanvas(), Centered({200, 100}), nullptr);
    std::vector<std::string> calls;
    // Add returns a handle, and Remove needs it to take out just this listener.
    auto first = b->onClick.Add([&] { calls.push_back("first"); });
    Tap(IN_X, IN_Y);
    b->onClick.Add([&] { calls.push_back("second"); });
    Tap(IN_X, IN_Y);
    b->onClick.Remove(first);
    Tap(IN_X, IN_Y);
    // The three taps give "first", then "first" and "second" in the order they were added, then
    // "second" alone.
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "first", "second", "second"}));
}

TEST_F(UiTest, ListenerThatDisablesItsButtonStopsFurtherClicks) {
    int clicks = 0;
    Button* b = MakeButton("b", MakeCanvas(), Centered({200, 100}), &clicks);
    // The listener changes its own button while the click is being delivered. The first tap still
    // counts once; the second finds the button not interactable.
    b->onClick.Add([b] { b->interactable = false; });
    Tap(IN_X, IN_Y);
    Tap(IN_X, IN_Y);
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiTest, ButtonDestroyedWhilePressedIsForgotten) {
    int clicks = 0;
    Button* b = MakeButton("b", MakeCanvas(), Centered({200, 100}), &clicks);
    Frame(Press(IN_X, IN_Y));
    // Destroyed between two frames while it is the pressed button, so the event system must let go
    // of it before the held and release frames are handled.
    W().Destroy(b->gameObject);
    Frames({Hold(IN_X, IN_Y), Release(IN_X, IN_Y)});
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(EventSystem::Current()->PressedButton(), nullptr);
}

// What game code sees in its Update: the raw press always, and whether the UI is under it, already
// right before this frame's UI pass has run.
class BoardProbe : public Component {
public:
    std::vector<std::pair<bool, bool>> seen;  // (pressed down, over UI)
    void Update() override {
        // Records only on the frame of the press, so each tap adds one entry and the list can be
        // compared tap by tap.
        if (Input::GetMouseButtonDown(0)) seen.emplace_back(true, IsPointerOverUi());
    }
};

TEST_F(UiTest, GameCodeSeesRawPressesAndTellsUiFromBoard) {
    auto* probe = W().CreateObject("board")->AddComponent<BoardProbe>();
    int clicks = 0;
    Canvas* canvas = MakeCanvas();
    MakeButton("b", canvas, Centered({200, 100}), &clicks);
    // Its centre is at y = 640 + 300 = 940, covering 910 to 970, which is where the third tap
    // lands. The raycast flag is left at its default, and the press there must count as being on
    // the board.
    auto* hud = MakeNode("level", canvas, Centered({200, 60}, {0, 300}))->AddComponent<Text>();
    hud->text = "Level-01";
    Tap(IN_X, IN_Y);
    Tap(OUT_X, OUT_Y);
    Tap(IN_X, 940);  // over the HUD label, which does not catch the pointer
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(probe->seen, (std::vector<std::pair<bool, bool>>{{true, true}, {true, false}, {true, false}}));
}

// A row changes the built scene, puts the pointer at a screen pixel and states whether UI counts
// as being under it.
struct OverCase {
    const char* name;
    std::function<void(Scene&)> arrange;
    Vector2 pointer;
    bool over;
};

// A button that refuses clicks still covers what is behind it, so it counts as UI. The
// InactiveCanvas row switches off the canvas component, while the click table switches off its
// whole object.
const OverCase OVER_CASES[] = {
    {"OverAButton", NOTHING, {IN_X, IN_Y}, true},
    {"OutsideEverything", NOTHING, {OUT_X, OUT_Y}, false},
    {"OverADisabledButton", [](Scene& s) { s.front->interactable = false; }, {IN_X, IN_Y}, true},
    {"ThroughNonBlockingGroupToNothing",
     [](Scene& s) {
         // Both steps are needed: without blocking, the front button lets the pointer through to
         // the back one, which would still count as UI.
         s.group->blocksRaycasts = false;
         s.back->gameObject->SetActive(false);
     },
     {IN_X, IN_Y},
     false},
    {"InactiveCanvas", [](Scene& s) { s.canvas->SetEnabled(false); }, {IN_X, IN_Y}, false},
};

class OverTable : public TwoButtonsTest, public ::testing::WithParamInterface<OverCase> {};

TEST_P(OverTable, IsPointerOverUi) {
    const OverCase& c = GetParam();
    Scene s = Build();
    c.arrange(s);
    // One frame brings the pointer to its place before the question is asked.
    Frame(Hover(c.pointer.x, c.pointer.y));
    EXPECT_EQ(IsPointerOverUi(), c.over);
}

INSTANTIATE_TEST_SUITE_P(Ui, OverTable, ::testing::ValuesIn(OVER_CASES),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace uitest
