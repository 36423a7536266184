// The generated levels: the same board for a number on every run and device, and boards that keep
// the rules a drawn level must keep, over the whole range.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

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

INSTANTIATE_TEST_SUITE_P(Numbers, RecordedLevel, ::testing::Values(41, 137, 172, 189, 1000));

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

// Two lanes, each crowd in its own from start to parking: the fixture for the mechanisms' rules.
GenLevel TwoLanes() {
    GenLevel level;
    level.grid.assign(ROWS, std::string(COLUMNS, '.'));
    for (int r = 0; r < ROWS; ++r)
        for (int c : {1, 2, 8, 9})
            level.grid[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] = '#';
    auto mark = [&](int row, int col, char ch) {
        level.grid[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)] = ch;
        level.grid[static_cast<std::size_t>(row)][static_cast<std::size_t>(col + 1)] = ch;
    };
    mark(17, 1, 'A');
    mark(15, 1, 'a');
    mark(0, 1, '1');
    mark(17, 8, 'B');
    mark(15, 8, 'b');
    mark(0, 8, '2');
    level.crowds = {{'A', "Blue"}, {'B', "Red"}};
    return level;
}

GenLevel WithWater(GenLevel level, int row, int lane) {
    for (int r = row; r <= row + 1; ++r)
        for (int c = lane; c <= lane + 1; ++c)
            level.grid[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] = '~';
    return level;
}

struct MechanismCase {
    const char* what;
    GenLevel level;
    bool reachable;
};

class Mechanisms : public ::testing::TestWithParam<int> {
public:
    static std::vector<MechanismCase> Cases() {
        GenLevel gated = TwoLanes(), gateOnGrass = TwoLanes(), gateBeyond = TwoLanes();
        gated.gates = {{4, 1, false, 12, 8}};        // B walks over the switch on its way
        gateOnGrass.gates = {{4, 1, false, 12, 4}};  // no crowd reaches the switch
        gateBeyond.gates = {{4, 1, false, 2, 1}};    // only past the gate itself
        GenLevel bridged = WithWater(TwoLanes(), 5, 1), river = WithWater(TwoLanes(), 5, 1),
                 buttonBeyond = WithWater(TwoLanes(), 5, 1);
        bridged.bridges = {{5, 1, 12, 1}};
        buttonBeyond.bridges = {{5, 1, 2, 1}};
        GenLevel dozer = TwoLanes(), dozerNoWayOut = TwoLanes();
        for (int r = 8; r <= 9; ++r)
            for (int c = 10; c < COLUMNS; ++c)
                dozer.grid[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] = '#';
        dozer.dozers = dozerNoWayOut.dozers = {{8, 8, 1}};
        GenLevel gateOff = TwoLanes(), bridgeOff = TwoLanes(), dozerOff = TwoLanes();
        gateOff.gates = {{4, 1, false, ROWS, 8}};
        bridgeOff.bridges = {{ROWS - 1, 1, 12, 1}};
        dozerOff.dozers = {{ROWS - 2, 8, 1}};
        return {{"a gate another crowd raises", gated, true},
                {"a gate whose switch no crowd reaches", gateOnGrass, false},
                {"a gate whose switch lies behind it", gateBeyond, false},
                {"water with a button before it", bridged, true},
                {"water with no bridge", river, false},
                {"water whose button lies beyond it", buttonBeyond, false},
                {"a bulldozer with a stub to the edge", dozer, true},
                {"a bulldozer with no way off the board", dozerNoWayOut, false},
                {"a switch below the board", gateOff, false},
                {"water half off the board", bridgeOff, false},
                {"a bulldozer at the board's foot", dozerOff, false}};
    }
};

TEST_P(Mechanisms, AreWorkedBeforeTheWayCounts) {
    const MechanismCase c = Cases()[static_cast<std::size_t>(GetParam())];
    EXPECT_EQ(Reachable(c.level), c.reachable) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Cases, Mechanisms,
                         ::testing::Range(0, static_cast<int>(Mechanisms::Cases().size())));

// Each mechanism from its level on, never on a breather, and each somewhere in the range.
TEST(LevelGen, MechanismsComeInWithTheCurve) {
    int gates = 0, bridges = 0, dozers = 0;
    for (int number = FIRST_GENERATED; number <= LAST_GENERATED; ++number) {
        SCOPED_TRACE("level " + std::to_string(number));
        const GenLevel level = Generate(number);
        const bool breather = number % 5 == 0;
        EXPECT_TRUE(level.gates.empty() || (number >= GATES_FROM && !breather));
        EXPECT_TRUE(level.bridges.empty() || (number >= BRIDGES_FROM && !breather));
        EXPECT_TRUE(level.dozers.empty() || (number >= DOZER_FROM && !breather));
        EXPECT_LE(level.dozers.size(), 1u);
        // The .level lines name each one, so a designer's copy keeps them.
        const std::string text = LevelText(level);
        for (const auto& [count, line] : {std::pair{level.gates.size(), "\ngate pole "},
                                          std::pair{level.bridges.size(), "\nbridge button "},
                                          std::pair{level.dozers.size(), "\nbulldozer "}})
            EXPECT_EQ(count > 0, text.find(line) != std::string::npos) << line;
        gates += static_cast<int>(level.gates.size());
        bridges += static_cast<int>(level.bridges.size());
        dozers += static_cast<int>(level.dozers.size());
    }
    EXPECT_GT(gates, 0);
    EXPECT_GT(bridges, 0);
    EXPECT_GT(dozers, 0);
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
