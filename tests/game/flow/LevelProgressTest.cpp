// The level-progress rule with its wrap to index 21, and the environment and road of each index.
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/flow/LevelProgress.h"
#include "tests/game/support/GameTestSupport.h"

using namespace gametest;
using engine::PlayerPrefs;
using trailtown::EnvironmentRoad;

namespace {

// Covers three layers: the function that picks the next level index, the function that maps an
// index to its environment and road, and two GameController handlers that apply progress to
// PlayerPrefs. The first two are plain functions checked by value tables with no scene. The
// handler tests build a bare controller in an empty scene, seed the stored index, call the handler
// and read the keys back from the store.
struct ProgressCase {
    int levelCount;
    int storedIndex;
    int nextIndex;
};

class NextLevelIndexTest : public ::testing::TestWithParam<ProgressCase> {};

TEST_P(NextLevelIndexTest, AdvancesOrWrapsToTheTwentySecondLevel) {
    EXPECT_EQ(trailtown::NextLevelIndex(GetParam().storedIndex, GetParam().levelCount), GetParam().nextIndex);
}

// With 45 levels the last index is 44, so 43 steps to 44 but 44 wraps to 21. With 22 levels the
// last index is 21 itself, so the wrap repeats that level.
INSTANTIATE_TEST_SUITE_P(Cases, NextLevelIndexTest,
                         ::testing::Values(ProgressCase{45, 43, 44}, ProgressCase{45, 44, 21},
                                           ProgressCase{45, 0, 1}, ProgressCase{22, 20, 21},
                                           ProgressCase{22, 21, 21},
                                           // Fewer than 22 levels: the wrap lands outside the list.
                                           ProgressCase{5, 4, 21}, ProgressCase{5, 3, 4}));

struct EnvironmentCase {
    int levelIndex;
    std::optional<EnvironmentRoad> expected;
};

class EnvironmentRoadTest : public ::testing::TestWithParam<EnvironmentCase> {};

TEST_P(EnvironmentRoadTest, TableByLevelIndex) {
    EXPECT_EQ(trailtown::EnvironmentRoadFor(GetParam().levelIndex), GetParam().expected);
}

// Ranges are pinned at both ends, such as 9 against 10 and 35 against 36, so a bound moved by one
// fails. A large index like 999 still has an entry, while -1 gives no value.
INSTANTIATE_TEST_SUITE_P(
    Cases, EnvironmentRoadTest,
    ::testing::Values(
        EnvironmentCase{0, EnvironmentRoad{0, 1, 0, 1}}, EnvironmentCase{9, EnvironmentRoad{0, 1, 0, 1}},
        EnvironmentCase{10, EnvironmentRoad{1, 0, 2, 3}}, EnvironmentCase{19, EnvironmentRoad{1, 0, 2, 3}},
        EnvironmentCase{20, EnvironmentRoad{0, 1, 1, 0}}, EnvironmentCase{29, EnvironmentRoad{0, 1, 1, 0}},
        EnvironmentCase{30, EnvironmentRoad{1, 0, 2, 3}}, EnvironmentCase{35, EnvironmentRoad{1, 0, 2, 3}},
        EnvironmentCase{36, EnvironmentRoad{1, 0, 3, 2}}, EnvironmentCase{39, EnvironmentRoad{1, 0, 3, 2}},
        EnvironmentCase{40, EnvironmentRoad{0, 1, 0, 1}}, EnvironmentCase{59, EnvironmentRoad{1, 0, 2, 3}},
        EnvironmentCase{60, EnvironmentRoad{0, 1, 1, 0}}, EnvironmentCase{79, EnvironmentRoad{1, 0, 3, 2}},
        EnvironmentCase{999, EnvironmentRoad{1, 0, 3, 2}}, EnvironmentCase{-1, std::nullopt}));

// The handlers store the number before reading the index back from the store.
class ProgressHandlerTest : public GameTest {
protected:
    // The levels are plain named objects without content; what matters to these tests is the size
    // of levelList.
    trailtown::GameController* MakeController(int levels) {
        world->BeginEmptyScene("Progress");
        auto* game = world->CreateObject("Game")->AddComponent<trailtown::GameController>();
        for (int i = 0; i < levels; ++i)
            game->levelList.push_back(world->CreateObject("Level" + std::to_string(i)));
        return game;
    }
};

TEST_F(ProgressHandlerTest, SkipFromTheLastOfFortyFiveLevelsWrapsTheIndexButNotTheNumber) {
    auto* game = MakeController(45);
    PlayerPrefs::SetInt("LevelIndex", 44);
    game->currentLevel = 45;
    // Starting from a frozen clock gives the later check for a time scale of 1 something to prove.
    engine::Time::SetTimeScale(0);
    game->skip();
    // The index counts from 0 and the number from 1. The wrap sends index 44 to 21, while the
    // number simply goes from 45 to 46.
    EXPECT_EQ(PlayerPrefs::GetInt("LevelIndex", -1), 21);
    EXPECT_EQ(PlayerPrefs::GetInt("CurrentLevel", -1), 46);
    Idle();
    EXPECT_EQ(engine::Time::GetTimeScale(), 1);
    // Stored to disk, not only in memory: a killed app keeps the progress.
    EXPECT_FALSE(PlayerPrefs::Store().HasPendingChanges());
}

TEST_F(ProgressHandlerTest, NextPaysTheBaseRewardOfTheTierAndAdvances) {
    auto* game = MakeController(45);
    PlayerPrefs::SetInt("LevelIndex", 43);
    game->levelIndexNum = 25;
    game->CoinCounter = 10;
    game->NextBTN();
    EXPECT_EQ(PlayerPrefs::GetInt("LevelIndex", -1), 44);
    // The tier of levelIndexNum 25 pays 100 on top of the 10 coins held, which makes 110.
    EXPECT_EQ(PlayerPrefs::GetInt("Coins", -1), 110);
    EXPECT_TRUE(log.Contains("Current coin :: 110"));
    game->levelIndexNum = 3;
    game->CoinManager();
    // Index 3 falls in a tier that pays 50, added to the 110 already earned: 160.
    EXPECT_EQ(PlayerPrefs::GetInt("Coins", -1), 160);
}

}  // namespace
