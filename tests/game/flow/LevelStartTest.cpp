// Starting a level of the real GamePlay scene from what the store holds.
#include "engine/core/GameObject.h"
#include "game/flow/LevelProgress.h"
#include "game/levelgen/LevelGen.h"
#include "tests/game/support/GameTestSupport.h"

using namespace gametest;
using engine::PlayerPrefs;
using trailtown::GameController;

namespace {

class LevelStartTest : public GameTest {
protected:
    GameController& Game() { return *GameController::instance; }
};

TEST_F(LevelStartTest, EmptyStoreStartsTheFirstLevelAndShowsHintZeroAfterOneAndAHalfRealSeconds) {
    LoadGamePlay();
    Idle();
    GameController& g = Game();
    EXPECT_EQ(g.LevelDisplay->text, "Level-01");
    EXPECT_EQ(g.CoinDisplay->text, "00");
    EXPECT_EQ(g.currentLevel, 1);
    EXPECT_EQ(g.levelIndexNum, 0);
    EXPECT_TRUE(g.Environment[0]->ActiveSelf());
    EXPECT_FALSE(g.Environment[1]->ActiveSelf());
    EXPECT_TRUE(g.Road[0]->ActiveSelf());
    EXPECT_FALSE(g.Road[1]->ActiveSelf());
    engine::GameObject* first = g.levelList[0].Get();
    EXPECT_TRUE(first->ActiveSelf());
    for (auto& level : g.levelList) {
        if (level.Get() == first) continue;
        EXPECT_FALSE(level->ActiveSelf()) << level->name;
    }
    EXPECT_EQ(trailtown::LevelManager::Instance->spawnCrowd.size(), 1u);
    EXPECT_FALSE(g.FailPanel->ActiveSelf());
    EXPECT_FALSE(g.WinPanel->ActiveSelf());

    // The hint waits on real time: a frozen game clock does not hold it back.
    engine::Time::SetTimeScale(0);
    Idle(73);  // 1.48 s since the start
    EXPECT_FALSE(g.Instruction[0]->ActiveSelf());
    Idle(2);
    EXPECT_TRUE(g.Instruction[0]->ActiveSelf());
}

// Each range of the environment table turns one kerb on and another off; a kerb the scene itself
// starts with would stay on under the level's own (two frames fighting for the same pixels).
TEST_F(LevelStartTest, EveryLevelShowsExactlyOneKerbAndOneMeadow) {
    for (int index : {0, 9, 10, 19, 20, 29, 30, 35, 36, 39, 40, 136, 999}) {
        PlayerPrefs::SetInt("LevelIndex", index);
        LoadGamePlay();
        Idle();
        auto countActive = [](const std::vector<engine::Ref<engine::GameObject>>& list) {
            return std::count_if(list.begin(), list.end(),
                                 [](const auto& o) { return o && o->ActiveSelf(); });
        };
        EXPECT_EQ(countActive(Game().Road), 1) << "level index " << index;
        EXPECT_EQ(countActive(Game().Environment), 1) << "level index " << index;
    }
}

TEST_F(LevelStartTest, OutOfRangeIndexLogsAnErrorAndSpawnsNothing) {
    PlayerPrefs::SetInt("LevelIndex", 1000);  // one past the last level
    LoadGamePlay();
    Idle();
    auto errors = log.Messages(engine::LogType::Error);
    EXPECT_NE(std::find(errors.begin(), errors.end(), "Level index out of range"), errors.end());
    EXPECT_TRUE(trailtown::LevelManager::Instance->spawnCrowd.empty());
    for (auto& level : Game().levelList)
        EXPECT_FALSE(level->ActiveSelf());
    // The rest of the start still runs.
    EXPECT_TRUE(log.Contains("Available life :: 4")) << "the lives check reached the refill popup";
    EXPECT_TRUE(log.Contains("Current level number is ::---------------------------- 1"));
}

TEST_F(LevelStartTest, NoLivesLeftOpensTheRefillScreenAndShowsNoHintButStillSpawns) {
    PlayerPrefs::SetInt("Lives", 0);
    // Recovery started just now: no life has come back by the level start.
    PlayerPrefs::SetString("LivesRecoveryTime", std::to_string(clock->NowTicks()));
    PlayerPrefs::SetInt("CurrentLevel", 3);
    LoadGamePlay();
    Idle();
    EXPECT_TRUE(Game().RefillLives->ActiveSelf());
    EXPECT_TRUE(log.Contains("0 Lives---------------------------------------------"));
    for (auto& hint : Game().Instruction)
        EXPECT_FALSE(hint->ActiveSelf());
    EXPECT_EQ(trailtown::LevelManager::Instance->spawnCrowd.size(), 1u);
}

TEST_F(LevelStartTest, LabelsPadToTwoDigitsAndNeverCut) {
    PlayerPrefs::SetInt("CurrentLevel", 105);
    PlayerPrefs::SetInt("Coins", 1250);
    LoadGamePlay();
    Idle();
    EXPECT_EQ(Game().LevelDisplay->text, "Level-105");
    EXPECT_EQ(Game().CoinDisplay->text, "1250");
    Game().currentLevel = 12;
    Game().CoinCounter = 5;
    Game().UpdateLevelText();
    EXPECT_EQ(Game().LevelDisplay->text, "Level-12");
    EXPECT_EQ(Game().CoinDisplay->text, "05");
}

struct HintCase {
    int levelNumber;
    int shownAtOnce;  // -1: none
};

class TutorialHintTest : public LevelStartTest, public ::testing::WithParamInterface<HintCase> {};

TEST_P(TutorialHintTest, LevelNumberChoosesTheHint) {
    PlayerPrefs::SetInt("CurrentLevel", GetParam().levelNumber);
    PlayerPrefs::SetInt("LevelIndex", 21);  // after a wrap the number, not the index, picks the hint
    LoadGamePlay();
    Idle();
    auto& hints = Game().Instruction;
    for (int i = 0; i < static_cast<int>(hints.size()); ++i)
        EXPECT_EQ(hints[i]->ActiveSelf(), i == GetParam().shownAtOnce) << "hint " << i;
}

INSTANTIATE_TEST_SUITE_P(Levels, TutorialHintTest,
                         ::testing::Values(HintCase{1, -1}, HintCase{2, -1}, HintCase{3, 1}, HintCase{12, 2},
                                           HintCase{29, 3}, HintCase{30, -1}));

}  // namespace

// Past the forty hand-made levels one level object shows every generated level, its board made from
// the number when the level spawns; the progress rule then wraps at the last generated level.
TEST_F(LevelStartTest, AGeneratedLevelSpawnsTheBoardOfItsNumber) {
    PlayerPrefs::SetInt("LevelIndex", 136);
    PlayerPrefs::SetInt("CurrentLevel", 137);
    LoadGamePlay();
    Idle();
    GameController& g = Game();
    ASSERT_EQ(g.levelList.size(), static_cast<std::size_t>(trailtown::levelgen::LAST_GENERATED));
    EXPECT_EQ(trailtown::NextLevelIndex(trailtown::levelgen::LAST_GENERATED - 1,
                                        static_cast<int>(g.levelList.size())),
              trailtown::WRAP_LEVEL_INDEX);
    const trailtown::levelgen::GenLevel level = trailtown::levelgen::Generate(137);
    EXPECT_EQ(g.levelList[136]->name, "Gen137");
    EXPECT_TRUE(g.levelList[136]->ActiveSelf());
    EXPECT_EQ(trailtown::LevelManager::Instance->spawnCrowd.size(), level.crowds.size());
    EXPECT_EQ(trailtown::LevelManager::Instance->spawnCar.size(), level.crowds.size());
    EXPECT_TRUE(log.Messages(engine::LogType::Error).empty());
    // The hand-made levels keep their own objects.
    EXPECT_NE(g.levelList[39].Get(), g.levelList[40].Get());
    EXPECT_EQ(g.levelList[40].Get(), g.levelList[999].Get());
}
