// Fades run on real time, so panels fade in and out while the game is paused.
#include "engine/core/GameObject.h"
#include "engine/ui/UiDrawPass.h"
#include "engine/ui/UiFade.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace uitest {
namespace {

TEST_F(UiTest, GroupFadeRunsWhilePaused) {
    GameObject* panel = MakeNode("panel", MakeCanvas(), Filling());
    auto* group = panel->AddComponent<CanvasGroup>();
    MakeImage("bg", panel->transform, Filling());
    group->alpha = 0;
    W().time.pendingTimeScale = 0;
    Step();
    FadeTo(group, 1, 0.5f).SetEase(Ease::Linear);
    Step(0.25f);
    EXPECT_NEAR(group->alpha, 0.5f, 1e-4f);
    UiDrawList list;
    BuildUiDrawList(W(), list);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_NEAR(list[0].color.a, 0.5f, 1e-4f);
    Step(0.25f);
    Step(0.25f);
    EXPECT_FLOAT_EQ(group->alpha, 1);
}

TEST_F(UiTest, GraphicFadeKeepsItsColour) {
    Image* image = MakeImage("coin", MakeCanvas(), Centered({10, 10}), Color(1, 0.8f, 0.1f, 1));
    FadeTo(image, 0, 0.2f);
    Step(0.1f, 3);
    EXPECT_EQ(image->color, Color(1, 0.8f, 0.1f, 0));
}

TEST_F(UiTest, FadeOfADestroyedGroupStopsQuietly) {
    GameObject* panel = MakeNode("panel", MakeCanvas(), Filling());
    FadeTo(panel->AddComponent<CanvasGroup>(), 0, 1);
    Step(0.1f);
    W().Destroy(panel);
    Step(0.1f, 20);  // the tween outlives its group: under ASan a stale pointer would show here
    EXPECT_FALSE(FadeTo(static_cast<CanvasGroup*>(nullptr), 1, 1).IsActive());
}

}  // namespace
}  // namespace uitest
