// Failing a level: the life it spends, the real-time wait before the panel, the frozen board under
// it, and the refill popup instead of the panel when the last life is gone.
#include "engine/core/GameObject.h"
#include "engine/text/Format.h"
#include "tests/game/support/EconomyTestSupport.h"
#include "tests/game/support/FakeAdGlue.h"

using namespace gametest;
using trailtown::GameController;
using trailtown::LivesManager;

namespace {

class FailPanelTest : public GameTest {};

TEST_F(FailPanelTest, LastLifeSpentOpensTheRefillPopupTwoRealSecondsLaterAndKeepsTheClockRunning) {
    // Stored before the scene starts, because the lives are read from the store.
    StoreLivesNow(*clock, 1);
    StartLevel(0);
    GameController& game = *GameController::instance;
    game.GameOverPanel();
    // The life is taken and stored at the moment of the fail. Only the popup waits.
    EXPECT_EQ(LivesManager::instance->lives, 0);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("Lives", -1), 0);
    EXPECT_TRUE(log.Contains("Game Is over--------------------0"));
    EXPECT_FALSE(game.RefillLives->ActiveSelf()) << "not before the wait";
    Idle(95);  // 1.9 s
    EXPECT_FALSE(game.RefillLives->ActiveSelf());
    // 105 frames in all, or 2.1 s, so the popup opens between 1.9 s and 2.1 s.
    Idle(10);
    EXPECT_TRUE(game.RefillLives->ActiveSelf());
    EXPECT_FALSE(game.FailPanel->ActiveSelf());
    EXPECT_FALSE(log.Contains("Game over popup"));
    Idle();
    // The fail panel sets the time scale to 0. The refill popup must leave it at 1.
    EXPECT_EQ(engine::Time::GetTimeScale(), 1);
    auto& popup = *trailtown::PopupRefillLives::instance;
    for (auto& heart : popup.hearts)
        EXPECT_FALSE(heart->ActiveSelf());
    EXPECT_FALSE(popup.closeBtn->gameObject->ActiveSelf()) << "no way out without a life";
}

TEST_F(FailPanelTest, TwoCrashesSpendOneLifeAndTheFrozenPanelRetries) {
    StartLevel(0);
    GameController& game = *GameController::instance;
    FakeAdGlue ads;
    game.GameOverPanel();
    // The second crash comes 0.2 s after the first, while the panel is still waiting, so it must
    // neither take a second life nor start a second wait.
    Idle(10);
    game.GameOverPanel();
    EXPECT_EQ(LivesManager::instance->lives, 4);
    Idle(110);
    EXPECT_TRUE(game.FailPanel->ActiveSelf());
    EXPECT_EQ(log.Count("Game over popup"), 1) << "one failed level, one panel";
    EXPECT_EQ(log.Count("Game Is over--------------------4"), 1);
    // Frames go on at time scale 0, and the tap below must work on this frozen board.
    EXPECT_EQ(engine::Time::GetTimeScale(), 0);
    EXPECT_TRUE(game.RetryButton->interactable);
    EXPECT_EQ(game.textTime->text, "09:58") << "the HUD counts down on real frames until the freeze";

    TapPixel(CentreOf(game.RetryButton->gameObject));
    EXPECT_EQ(ads.interstitials, 1);
    // `game` is gone: the reload took effect at the end of the tap's frame.
    Idle();
    EXPECT_EQ(engine::Time::GetTimeScale(), 1);
    ASSERT_TRUE(GameController::instance);
    // Only the addresses are compared. The old controller no longer exists, so nothing may be read
    // through the reference after the reload.
    EXPECT_NE(GameController::instance.Get(), &game);
    EXPECT_EQ(LivesManager::instance->lives, 4) << "a retry spends nothing";
}

struct SubCoinCase {
    // The coins stored before the level starts. The last field is the balance expected after the
    // attempt to spend.
    int balance;
    int cost;
    int after;
};

class SubCoinTest : public GameTest, public ::testing::WithParamInterface<SubCoinCase> {};

TEST_P(SubCoinTest, SpendsOnlyWhatThereIs) {
    engine::PlayerPrefs::SetInt("Coins", GetParam().balance);
    StartLevel(0);
    GameController& game = *GameController::instance;
    game.SubCoin(GetParam().cost);
    EXPECT_EQ(game.CoinCounter, GetParam().after);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("Coins", -1), GetParam().after);
    // The label pads to two digits, so a balance of 0 reads "00".
    EXPECT_EQ(game.CoinDisplay->text, engine::Format("{0:D2}", GetParam().after));
}

// 99 against a cost of 100 is refused as a whole, not spent down to 0, while a balance equal to
// the cost goes through and leaves 0.
INSTANTIATE_TEST_SUITE_P(Balances, SubCoinTest,
                         ::testing::Values(SubCoinCase{99, 100, 99}, SubCoinCase{100, 100, 0},
                                           SubCoinCase{250, 100, 150}, SubCoinCase{0, 0, 0}));

}  // namespace
