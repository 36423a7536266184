// The HUD lives counter: full or counting down, the key C that spends a life, and the debug handlers.
#include "engine/core/GameObject.h"
#include "game/views/CoinView.h"
#include "tests/game/support/EconomyTestSupport.h"

using namespace gametest;
using trailtown::CoinView;
using trailtown::GameController;
using trailtown::LivesManager;

namespace {

// Checks the lives counter in a running level against the lives behind it. A test stores a number
// of lives, starts level 0 and reads the widgets through CoinView, after idling or after a key
// press or handler call. StoreLivesNow has to come before StartLevel, because the level takes the
// stored count when it starts. The same count is compared in LivesManager and in the text, so the
// two cannot drift apart unnoticed.
class CoinViewTest : public GameTest {
protected:
    static CoinView& View() { return *engine::FindObjectOfType<CoinView>(); }
    // Sends C as pressed down in a single frame and steps the world once, so one call spends at
    // most one life.
    void PressKeyC() {
        engine::InputFrame f;
        f.deltaTime = FRAME;
        f.keysDown = {static_cast<int>(engine::KeyCode::C)};
        engine::Input::SetFrame(f);
        world->Step(FRAME);
    }
};

struct CounterCase {
    int storedLives;
    bool full;
    const char* count;
    const char* timer;
};

class CounterTest : public CoinViewTest, public ::testing::WithParamInterface<CounterCase> {};

TEST_P(CounterTest, ShowsFullOrTheCountdownASecondAfterTheStart) {
    StoreLivesNow(*clock, GetParam().storedLives);
    StartLevel(0);
    CoinView& view = View();
    Idle(55);
    EXPECT_EQ(view.showFullText->ActiveSelf(), GetParam().full);
    // The full label and the countdown group exclude each other, and the plus button goes with the
    // countdown: it can be used only while a life is missing.
    EXPECT_EQ(view.Levelcounter->ActiveSelf(), !GetParam().full);
    EXPECT_EQ(view.Plus_BTN_Obj->ActiveSelf(), !GetParam().full);
    EXPECT_EQ(view.addLiveBtn->interactable, !GetParam().full);
    EXPECT_EQ(view.lifeCountTxt->text, GetParam().count);
    EXPECT_EQ(GameController::instance->textTime->text, GetParam().timer);
}

// Four lives and one life show the same time, so the countdown does not grow with the number of
// missing lives.
INSTANTIATE_TEST_SUITE_P(Lives, CounterTest,
                         ::testing::Values(CounterCase{5, true, "5", "Full"},
                                           CounterCase{4, false, "4", "09:58"},
                                           CounterCase{1, false, "1", "09:58"}));

TEST_F(CoinViewTest, KeyCSpendsALifeAndSaysWhetherPlayGoesOn) {
    StoreLivesNow(*clock, 1);
    StartLevel(0);
    // Takes the last life, 1 to 0. The press still reports that play can continue, since there was
    // a life to spend.
    PressKeyC();
    EXPECT_EQ(LivesManager::instance->lives, 0);
    EXPECT_TRUE(log.Contains("A life was consumed and the player can continue!"));
    EXPECT_TRUE(GameController::instance->RefillLives->ActiveSelf()) << "no lives: the popup opens";
    // With none left the press is refused and the count stays at 0 instead of going negative.
    PressKeyC();
    EXPECT_TRUE(log.Contains("Not enough lives to play!"));
    EXPECT_EQ(LivesManager::instance->lives, 0);
}

TEST_F(CoinViewTest, SpendingFromFullSwitchesTheCounterToTheCountdownAtOnce) {
    StartLevel(0);
    CoinView& view = View();
    Idle(55);
    // Without this check the later expectation that the label is hidden could pass on a counter
    // that was never full.
    ASSERT_TRUE(view.showFullText->ActiveSelf());
    PressKeyC();
    EXPECT_FALSE(view.showFullText->ActiveSelf());
    EXPECT_TRUE(view.Levelcounter->ActiveSelf());
    EXPECT_TRUE(view.addLiveBtn->interactable);
    EXPECT_EQ(view.lifeCountTxt->text, "4");
    // Only the minutes are compared, so the test does not hang on the exact second.
    EXPECT_EQ(view.lifeFulltxt->text.substr(0, 3), "09:") << view.lifeFulltxt->text;
}

struct DebugCase {
    // Becomes the last part of the test's name, so it must be unique in the list and made of
    // letters, digits or underscores.
    const char* name;
    void (CoinView::*press)();
    int lives;
    int maxLives;
    const char* livesText;
};

class DebugButtonTest : public CoinViewTest, public ::testing::WithParamInterface<DebugCase> {};

TEST_P(DebugButtonTest, ActsOnTheLives) {
    StoreLivesNow(*clock, 3);
    StartLevel(0);
    (View().*GetParam().press)();
    // No frame is stepped after the handler, so the lives and the text must both be up to date
    // when it returns.
    EXPECT_EQ(LivesManager::instance->lives, GetParam().lives);
    EXPECT_EQ(LivesManager::instance->MaxLives(), GetParam().maxLives);
    EXPECT_EQ(View().lifeCountTxt->text, GetParam().livesText);
}

// Every case starts from 3 lives of 5. IncreaseMax lifts only the limit, to 6, and leaves the
// lives at 3, while Infinite reports 5 lives but shows the infinity sign.
INSTANTIATE_TEST_SUITE_P(
    Handlers, DebugButtonTest,
    ::testing::Values(DebugCase{"Consume", &CoinView::OnButtonConsumePressed, 2, 5, "2"},
                      DebugCase{"GiveOne", &CoinView::OnButtonGiveOnePressed, 4, 5, "4"},
                      DebugCase{"Fill", &CoinView::OnButtonFillPressed, 5, 5, "5"},
                      DebugCase{"Infinite", &CoinView::OnButtonInfinitePressed, 5, 5, "∞"},
                      DebugCase{"IncreaseMax", &CoinView::OnButtonIncreaseMaxPressed, 3, 6, "3"},
                      DebugCase{"Reset", &CoinView::OnButtonResetPressed, 5, 5, "5"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
