// The generated levels: the same board for a number on every run and device, and boards that keep
// the rules a drawn level must keep, over the whole range.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "game/levelgen/BoardTemplate.h"
#include "game/levelgen/LevelGen.h"
#include "game/levelgen/Rejected.h"

namespace {

using namespace trailtown::levelgen;

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Recorded once; a change to what a number gives must come with a new GENERATOR_VERSION (and new
// recordings), or players would find another board under a level they had.
class RecordedLevel : public ::testing::TestWithParam<int> {};

TEST_P(RecordedLevel, IsWhatTheGeneratorWrites) {
    const int number = GetParam();
    const std::string recorded =
        ReadFile(std::string(LEVELGEN_FIXTURES) + "/Gen" + std::to_string(number) + ".level");
    ASSERT_FALSE(recorded.empty());
    EXPECT_EQ(LevelText(Generate(number)), recorded);
}

INSTANTIATE_TEST_SUITE_P(Numbers, RecordedLevel, ::testing::Values(41, 137, 1000));

TEST(LevelGen, TwoBuildsOfANumberAreByteEqual) {
    for (int number : {41, 77, 500, 999}) {
        const GenLevel a = Generate(number), b = Generate(number);
        EXPECT_EQ(LevelText(a), LevelText(b)) << number;
        EXPECT_EQ(BoardTemplateJson(a, number - 1), BoardTemplateJson(b, number - 1)) << number;
    }
}

int Column(const std::string& row, char ch) {
    return static_cast<int>(row.find(ch));
}

// Every board of the range: reachable markers, parkings in the top row, distinct colours, and at
// least one crowd that must leave its own lane (so none is won by straight lines alone).
TEST(LevelGen, EveryBoardOfTheRangeKeepsTheRules) {
    std::set<std::string> boards;
    for (int number = FIRST_GENERATED; number <= LAST_GENERATED; ++number) {
        SCOPED_TRACE("level " + std::to_string(number));
        const GenLevel level = Generate(number);
        ASSERT_EQ(level.grid.size(), static_cast<std::size_t>(ROWS));
        for (const std::string& row : level.grid)
            ASSERT_EQ(row.size(), static_cast<std::size_t>(COLUMNS));
        ASSERT_GE(level.crowds.size(), 2u);
        ASSERT_LE(level.crowds.size(), 4u);
        EXPECT_TRUE(Reachable(level));
        EXPECT_FALSE(Rejected(number, level.attempt));
        std::set<std::string> colors;
        bool leavesItsLane = false;
        for (const GenCrowd& crowd : level.crowds) {
            colors.insert(crowd.color);
            const char parking = static_cast<char>('1' + (crowd.letter - 'A'));
            EXPECT_NE(Column(level.grid.front(), parking), -1)
                << crowd.letter << " does not park in the top row";
            int startColumn = -1;
            for (const std::string& row : level.grid)
                if (Column(row, crowd.letter) != -1) startColumn = Column(row, crowd.letter);
            leavesItsLane = leavesItsLane || startColumn != Column(level.grid.front(), parking);
        }
        EXPECT_EQ(colors.size(), level.crowds.size());
        EXPECT_TRUE(leavesItsLane);
        // Coins past the first twenty, none where a bomb's blast reaches.
        int coins = 0;
        for (int r = 0; r < ROWS; ++r)
            for (int c = 0; c < COLUMNS; ++c) {
                if (level.grid[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] != '$') continue;
                ++coins;
                for (int dr = -2; dr <= 2; ++dr)
                    for (int dc = -1; dc <= 1; ++dc) {
                        const int rr = r + dr, cc = c + dc;
                        if (rr < 0 || rr >= ROWS || cc < 0 || cc >= COLUMNS) continue;
                        EXPECT_NE(level.grid[static_cast<std::size_t>(rr)][static_cast<std::size_t>(cc)], '*')
                            << "coin at row " << r << ", column " << c;
                    }
            }
        if (number < FIRST_GENERATED + 20) {
            EXPECT_EQ(coins, 0);
        } else {
            EXPECT_GE(coins, 1);
        }
        std::string grid;
        for (const std::string& row : level.grid)
            grid += row;
        boards.insert(grid);
    }
    // Not one board over and over.
    EXPECT_GT(boards.size(), 500u);
}

TEST(LevelGen, ARejectedDraftIsPassedOverForTheNext) {
    const auto [number, draft] = REJECTED_DRAFTS[0];
    EXPECT_GT(Generate(number).attempt, draft);
}

TEST(LevelGen, NumbersOutsideTheRangeAreClampedIntoIt) {
    EXPECT_FALSE(IsGenerated(40));
    EXPECT_FALSE(IsGenerated(1001));
    EXPECT_EQ(LevelText(Generate(7)), LevelText(Generate(FIRST_GENERATED)));
    EXPECT_EQ(LevelText(Generate(5000)), LevelText(Generate(LAST_GENERATED)));
}

std::string Grid(const GenLevel& level) {
    std::string grid;
    for (const std::string& row : level.grid)
        grid += row;
    return grid;
}

// A seeded board: its dice from the seed alone, its shape from the number.
TEST(LevelGen, ASeededBoardFollowsItsSeedAndItsShapeNumber) {
    std::set<std::string> boards;
    for (std::uint64_t seed = 1; seed <= 40; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        const GenLevel a = GenerateSeeded(301, seed), b = GenerateSeeded(301, seed);
        EXPECT_EQ(LevelText(a), LevelText(b));
        EXPECT_EQ(a.number, 301);
        EXPECT_TRUE(Reachable(a));
        // The shape of 301: three or four crowds, never the two of the early levels.
        EXPECT_GE(a.crowds.size(), 3u);
        boards.insert(Grid(a));
        // Early shapes have two crowds whatever the seed.
        EXPECT_EQ(GenerateSeeded(45, seed).crowds.size(), 2u);
    }
    EXPECT_GT(boards.size(), 30u);
    // Neither the level of the number nor another seed's board.
    EXPECT_NE(Grid(GenerateSeeded(137, 12345)), Grid(Generate(137)));
    EXPECT_EQ(GenerateSeeded(5000, 9).number, LAST_GENERATED);
}

}  // namespace
