// The win panel's needle through the real collect button: which band each angle pays on both coin
// tiers, the meter label, and what happens when no ad glue is there to grant the reward.
#include "engine/core/GameObject.h"
#include "tests/game/support/EconomyTestSupport.h"
#include "tests/game/support/FakeAdGlue.h"

using namespace gametest;
using trailtown::GameController;

namespace {

// Opens the win panel on a chosen level and follows the coins from its two buttons into the stored
// purse. OpenWinPanel fills the win count by hand instead of playing the level, and SetNeedle
// turns the pointer to an exact angle, so a case does not depend on where the swing has got to.
// The tap has to come before the angle is set: an open panel keeps its needle swinging, and the
// tap on collect stops it. The last test counts the writes to disk over a whole level change.
class WinPanelTest : public GameTest {
protected:
    GameController& OpenWinPanel(int levelIndex) {
        StartLevel(levelIndex);
        GameController& game = *GameController::instance;
        game.WinCounter = static_cast<int>(game.levelManager->spawnCar.size());
        game.GameWinPanel();
        Idle();
        EXPECT_TRUE(game.WinPanel->ActiveSelf());
        return game;
    }
    void SetNeedle(GameController& game, float angle) {
        game.CoinPointer->transform->SetLocalEulerAngles({0, 0, angle});
    }
};

// An angle with what it pays below level index 20. From index 20 on the pay is double, so {350,
// 125} means 125 coins at index 19 and 250 at index 20.
struct NeedleCase {
    float angle;
    int lowerTierReward;  // 0: no band
};

class NeedleTest : public WinPanelTest, public ::testing::WithParamInterface<std::tuple<NeedleCase, int>> {};

TEST_P(NeedleTest, CollectPaysTheBandOfTheStoppedNeedle) {
    auto [c, levelIndex] = GetParam();
    FakeAdGlue ads;
    engine::PlayerPrefs::SetInt("Coins", 40);
    GameController& game = OpenWinPanel(levelIndex);
    const std::string amountBefore = game.CoinTXT1->text;
    EXPECT_EQ(amountBefore, levelIndex >= 20 ? "100" : "50");

    TapPixel(CentreOf(game.collectButton->gameObject));
    EXPECT_EQ(ads.rewardedVideos, 1);
    // Set after the tap, which has stopped the needle; set earlier, the swing would carry it off
    // the angle under test.
    SetNeedle(game, c.angle);
    const std::string meterBefore = game.CoinTXT->text;
    Idle();
    std::string meter = c.lowerTierReward ? std::to_string(c.lowerTierReward) : meterBefore;
    EXPECT_EQ(game.CoinTXT->text, meter) << "the meter shows the lower tier";

    ads.GrantReward();
    // Angle 14 at index 20 pays 100 * 2 = 200, so the purse goes from 40 to 240; at index 19 it
    // ends at 140.
    int paid = c.lowerTierReward * (levelIndex >= 20 ? 2 : 1);
    EXPECT_EQ(game.CoinCounter, 40 + paid);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("Coins", -1), 40 + paid);
    EXPECT_EQ(game.CoinTXT1->text, paid ? std::to_string(paid) : amountBefore);
    int pivotLines = 0;
    for (const auto& line : log.Messages())
        pivotLines += line.rfind("Pivot rotation is :: ", 0) == 0;
    EXPECT_EQ(pivotLines, 1);
    for (auto [reward, line] :
         {std::pair{100, "2x----------"}, {125, "2.5x----------"}, {150, "3x----------"}})
        EXPECT_EQ(log.Contains(line), reward == c.lowerTierReward) << line;
    EXPECT_FALSE(game.collectButton->interactable);
    // The stored number counts from 1 and has already moved on: index 19 is level 20, so 21 is
    // stored.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("CurrentLevel", 0), levelIndex + 2);
    EXPECT_EQ(ads.interstitials, 0) << "no interstitial on the collect path";
    Idle(80);
    EXPECT_NE(GameController::instance.Get(), &game) << "reloaded 1.5 s later";
}

// The angles sit on both sides of each band's edge, and between bands there are gaps: -4 pays 150,
// -4.5 and -5 pay nothing, -5.5 pays 125. 350 is the same turn as -10. Indices 19 and 20 are the
// two sides of the coin tier.
INSTANTIATE_TEST_SUITE_P(
    Angles, NeedleTest,
    ::testing::Combine(::testing::Values(NeedleCase{350, 125}, NeedleCase{14, 100}, NeedleCase{13.9f, 125},
                                         NeedleCase{5, 125}, NeedleCase{4.9f, 150}, NeedleCase{0, 150},
                                         NeedleCase{-4, 150}, NeedleCase{-4.5f, 0}, NeedleCase{-5, 0},
                                         NeedleCase{-5.5f, 125}, NeedleCase{-13, 125}, NeedleCase{-13.5f, 0},
                                         NeedleCase{-14, 0}, NeedleCase{-14.5f, 100}, NeedleCase{-20, 100},
                                         NeedleCase{20, 100}, NeedleCase{20.5f, 0}, NeedleCase{-20.5f, 0}),
                       ::testing::Values(19, 20)));

TEST_F(WinPanelTest, WithoutAdGlueTheNeedleStaysStoppedAndNoThanksStillPays) {
    GameController& game = OpenWinPanel(3);
    TapPixel(CentreOf(game.collectButton->gameObject));
    float stopped = game.CoinPointer->transform->GetLocalEulerAngles().z;
    Idle(30);
    EXPECT_EQ(game.CoinPointer->transform->GetLocalEulerAngles().z, stopped);
    EXPECT_EQ(game.CoinCounter, 0);
    EXPECT_TRUE(log.Contains("Collect multiple Coin -------"));
    TapPixel(CentreOf(game.NoThnxButton->gameObject));
    EXPECT_EQ(engine::PlayerPrefs::GetInt("Coins", -1), 50);
}

TEST_F(WinPanelTest, NeedleSwingsWhileThePanelIsOpen) {
    GameController& game = OpenWinPanel(0);
    float before = game.CoinPointer->transform->GetLocalEulerAngles().z;
    Idle(10);
    EXPECT_NE(game.CoinPointer->transform->GetLocalEulerAngles().z, before);
    EXPECT_EQ(engine::Time::GetTimeScale(), 1);
}

// Every save waits for the disk, and a level change is a few frames that must stay short: Next's
// progress and reward go in one save, and the scene's end and the next level's start, which change
// nothing stored, save nothing. What the file holds afterwards is all of it.
TEST_F(WinPanelTest, ALevelChangeThroughNextWritesTheStoreOnce) {
    GameController& game = OpenWinPanel(3);
    // Writes out whatever the setup left pending, so that the count below starts from a clean
    // store.
    ASSERT_TRUE(engine::PlayerPrefs::Save());
    int saves = 0;
    engine::PlayerPrefs::SetSaveObserver(
        [&](engine::SaveStage stage, const engine::PrefsStore&, const engine::SaveResult*) {
            saves += stage == engine::SaveStage::Begin;
        });
    TapPixel(CentreOf(game.NoThnxButton->gameObject));
    Idle(120);  // the reload after 1.5 s and the next level's first frames
    // The observer holds a reference to the local counter, so it must be gone before an assertion
    // can leave the test.
    engine::PlayerPrefs::SetSaveObserver(nullptr);
    ASSERT_TRUE(GameController::instance);
    EXPECT_EQ(GameController::instance->currentLevel, 5);
    EXPECT_EQ(saves, 1);
    // A second store opened on the same path reads what reached the disk, not the values held in
    // memory.
    engine::PrefsStore file(engine::PlayerPrefs::Path());
    EXPECT_EQ(file.GetInt("CurrentLevel", -1), 5);
    EXPECT_EQ(file.GetInt("LevelIndex", -1), 4);
    EXPECT_EQ(file.GetInt("Coins", -1), 50);
    EXPECT_EQ(file.GetInt("Lives", -1), 5);
}

}  // namespace
