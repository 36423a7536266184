// The daily puzzle on the real "GamePlay" scene: the button opens today's board and goes back, a fail
// spends no life, the first solve of a day pays once and moves the streak, and the saved level and
// its records stay as they were.
#include "engine/core/GameObject.h"
#include "game/board/LevelBoard.h"
#include "game/daily/DailyBoard.h"
#include "game/daily/DailyButton.h"
#include "game/daily/DailyDate.h"
#include "game/daily/DailyRun.h"
#include "game/daily/DailyStreak.h"
#include "tests/game/support/EconomyTestSupport.h"
#include "tests/game/support/FakeAdGlue.h"

using namespace gametest;
using trailtown::GameController;
using trailtown::LivesManager;
namespace daily = trailtown::daily;

namespace {

constexpr int SAVED_INDEX = 6;  // the player is on level 7

class DailyPlayTest : public GameTest {
protected:
    // The clock stands at noon UTC of 2027-01-03, twelve hours from either midnight, so no run of
    // frames in a test can slip into another day. The 40 coins are the base for later sums: a paid
    // solve must leave 140.
    void SetUp() override {
        GameTest::SetUp();
        today = *daily::ParseDate("2027-01-03");
        const std::int64_t noon = static_cast<std::int64_t>(today) * 86400 + 12 * 3600;
        // The lambda copies the value because the hook is static and is still called after this
        // function has returned.
        daily::UtcClock::now = [noon] { return noon; };
        engine::PlayerPrefs::SetInt("Coins", 40);
    }
    // The running day and the clock hook are static and would outlive the fixture. A day left
    // behind would make the next test's scene open as a daily.
    void TearDown() override {
        daily::DailyRun::day.reset();
        daily::UtcClock::now = nullptr;
        GameTest::TearDown();
    }

    GameController& Game() const { return *GameController::instance; }
    // Looks the button up in the current scene on each call, so no pointer is kept across a
    // reload.
    trailtown::DailyButton* Button() const {
        auto all = world->FindObjectsOfType<trailtown::DailyButton>();
        EXPECT_EQ(all.size(), 1u);
        return all.empty() ? nullptr : all.front();
    }
    // The press is a real tap at the button's screen centre, followed by two frames in which the
    // board can change before a test reads anything.
    void PressDaily() {
        TapPixel(CentreOf(Button()->gameObject));
        Idle(2);
    }
    // With no generated slot the name is empty, so a comparison with a board name fails as an
    // ordinary expectation instead of dereferencing null.
    std::string BoardName() const {
        trailtown::LevelBoard* slot = trailtown::LevelBoard::GeneratedSlot();
        return slot ? slot->gameObject->name : "";
    }
    // A daily started from the level the player is on.
    void OpenDaily() {
        StartLevel(SAVED_INDEX);
        PressDaily();
        // A fatal assertion needs a void function and ends only this helper. The calling test runs
        // on.
        ASSERT_TRUE(daily::Running());
    }
    // No car drives here. The counter is set to the number of spawned cars, as if they had all
    // come home, and the win is then reported directly, so this works for a board with any number
    // of crowds.
    void Win() {
        Game().WinCounter = static_cast<int>(Game().levelManager->spawnCar.size());
        Game().GameWinPanel();
        Idle();
        ASSERT_TRUE(Game().WinPanel->ActiveSelf());
    }
    // LevelIndex counts from zero and CurrentLevel from one, so 6 and 7 name the same level. The
    // default of -1 makes a missing key fail too.
    void ExpectSavedLevelUntouched() {
        EXPECT_EQ(engine::PlayerPrefs::GetInt("LevelIndex", -1), SAVED_INDEX);
        EXPECT_EQ(engine::PlayerPrefs::GetInt("CurrentLevel", -1), SAVED_INDEX + 1);
    }
    // Reads through the current controller instance, so the values are those the player would see
    // after the return, not those of a controller held from before.
    void ExpectBackAtTheSavedLevel() {
        EXPECT_FALSE(daily::Running());
        ASSERT_TRUE(GameController::instance);
        EXPECT_EQ(Game().levelIndexNum, SAVED_INDEX);
        EXPECT_EQ(Game().currentLevel, SAVED_INDEX + 1);
        EXPECT_EQ(Game().LevelDisplay->text, "Level-07");
    }

    int today = 0;
};

TEST_F(DailyPlayTest, TheButtonOpensTodaysBoardAndGoesBackToTheLevel) {
    StartLevel(SAVED_INDEX);
    EXPECT_EQ(Button()->titleLabel->text, "DAILY");
    PressDaily();
    ASSERT_TRUE(daily::Running());
    EXPECT_EQ(*daily::DailyRun::day, today);
    EXPECT_EQ(Game().levelIndexNum, daily::DAILY_LEVEL_INDEX);
    EXPECT_EQ(BoardName(), "Daily20270103");
    EXPECT_EQ(Game().LevelDisplay->text, "Daily 01-03");
    // The expected count comes from generating the board again, which works because a day gives
    // the same board each time.
    EXPECT_EQ(Crowds().size(), daily::DailyBoard(today).crowds.size());
    EXPECT_EQ(Button()->titleLabel->text, "LEVELS");
    ExpectSavedLevelUntouched();

    PressDaily();
    ExpectBackAtTheSavedLevel();
    ExpectSavedLevelUntouched();
}

// The parameter is the number of lives held before the fail.
class DailyFailTest : public DailyPlayTest, public ::testing::WithParamInterface<int> {};

TEST_P(DailyFailTest, SpendsNoLifeAndShowsTheFailPanelEvenWithNoLifeLeft) {
    const int lives = GetParam();
    StoreLivesNow(*clock, lives);
    // Set before the scene loads, so the scene comes up as the daily without the button being
    // pressed.
    daily::DailyRun::day = today;
    StartLevel(SAVED_INDEX);
    EXPECT_FALSE(Game().RefillLives->ActiveSelf()) << "the daily needs no life";
    Game().GameOverPanel();
    // At 0.02 s a frame this is 2.2 s, past the two-second wait between a fail and its panel.
    Idle(110);
    EXPECT_EQ(LivesManager::instance->lives, lives);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("Lives", -1), lives);
    EXPECT_TRUE(Game().FailPanel->ActiveSelf());
    EXPECT_FALSE(Game().RefillLives->ActiveSelf());
}

// With 1, an ordinary fail would spend the last life and open the refill popup. With 0 there is
// nothing to spend, and the daily must still start and fail as usual.
INSTANTIATE_TEST_SUITE_P(Lives, DailyFailTest, ::testing::Values(5, 1, 0));

TEST_F(DailyPlayTest, RetryKeepsTheDailyAndSkipGoesBackWithoutAVideoOrProgress) {
    FakeAdGlue ads;
    OpenDaily();
    Game().GameOverPanel();
    Idle(110);
    TapPixel(CentreOf(Game().RetryButton->gameObject));
    Idle(2);
    EXPECT_TRUE(daily::Running());
    EXPECT_EQ(BoardName(), "Daily20270103");
    // This second fail, on the retried board, is what brings up the panel with the skip button
    // again.
    Game().GameOverPanel();
    Idle(110);
    TapPixel(CentreOf(Game().SkipButton->gameObject));
    Idle(2);
    EXPECT_EQ(ads.rewardedVideos, 0);
    ExpectBackAtTheSavedLevel();
    ExpectSavedLevelUntouched();
    EXPECT_EQ(engine::PlayerPrefs::GetInt("Coins", -1), 40);
    // Two fails and a skip must leave the stored streak equal to a fresh one.
    EXPECT_EQ(daily::LoadStreak(), daily::Streak{});
}

TEST_F(DailyPlayTest, TheFirstSolveOfADayPaysOnceAndMovesTheStreakWithoutTouchingTheLevel) {
    FakeAdGlue ads;
    // Two days ending yesterday make today's solve consecutive, so the streak must go from 2 to 3.
    // Stored before the scene starts, so that the button shows it.
    daily::StoreStreak({2, today - 1});
    OpenDaily();
    EXPECT_EQ(Button()->streakLabel->text, "2");
    Win();
    EXPECT_EQ(Game().CoinTXT1->text, "100");
    EXPECT_FALSE(Game().collectButton->interactable) << "no video multiplier on the daily";
    // Saved at the win, before any button: a kill now loses nothing.
    ASSERT_TRUE(engine::PlayerPrefs::SetPath(engine::PlayerPrefs::Path()));
    EXPECT_EQ(engine::PlayerPrefs::GetInt("Coins", -1), 140);
    EXPECT_EQ(daily::LoadStreak(), (daily::Streak{3, today}));
    // A repeated report must neither pay again, which would give 240, nor replace the shown reward
    // of 100 with 0.
    Game().GameWinPanel();  // the last car home reports once more
    EXPECT_EQ(engine::PlayerPrefs::GetInt("Coins", -1), 140);
    EXPECT_EQ(Game().CoinTXT1->text, "100");

    TapPixel(CentreOf(Game().NoThnxButton->gameObject));
    // 1.8 s, enough for the 1.5 real seconds that the reload waits after the button.
    Idle(90);
    ExpectBackAtTheSavedLevel();
    ExpectSavedLevelUntouched();
    EXPECT_EQ(Game().CoinCounter, 140);
    EXPECT_EQ(Button()->streakLabel->text, "3");

    // Today's again: played, won, nothing more.
    PressDaily();
    // The second solve has the same date as the stored last solve, so it does not count: the
    // reward is 0 and both coins and streak stay as they were.
    Win();
    EXPECT_EQ(Game().CoinTXT1->text, "0");
    EXPECT_EQ(engine::PlayerPrefs::GetInt("Coins", -1), 140);
    EXPECT_EQ(daily::LoadStreak(), (daily::Streak{3, today}));
    TapPixel(CentreOf(Game().NoThnxButton->gameObject));
    Idle(90);
    ExpectBackAtTheSavedLevel();
    ExpectSavedLevelUntouched();
}

TEST_F(DailyPlayTest, TheButtonCannotBePressedOnceTheCrowdsHaveSetOff) {
    StartLevel(SAVED_INDEX);
    // Set by hand in place of drawing trails and letting the crowds walk.
    trailtown::MouseController::instance->flag = true;
    Idle();
    EXPECT_FALSE(Button()->GetComponent<engine::ui::Button>()->interactable);
    // Calls the handler directly, past the disabled button, so the handler itself has to refuse.
    Button()->OnPressed();
    Idle(2);
    EXPECT_FALSE(daily::Running()) << "no way out of a level going wrong";
}

}  // namespace
