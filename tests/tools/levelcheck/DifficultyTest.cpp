// The difficulty score and the rule that passes over boards with nothing to work out.
#include <gtest/gtest.h>

#include "game/levelgen/LevelGen.h"
#include "tools/levelcheck/Difficulty.h"

using trailtown::autoplay::LevelReport;
using namespace trailtown::levelcheck;

namespace {

// Two crowds and one attempt are the common baseline; fields not set here keep LevelReport's
// defaults.
LevelReport Report(int number, bool won, bool mustGiveWay) {
    LevelReport r;
    r.levelNumber = number;
    r.won = won;
    r.crowds = 2;
    r.attempts = 1;
    r.mustGiveWay = mustGiveWay;
    return r;
}

// The last field is the expected verdict, the others are the input.
struct TrivialCase {
    const char* name;
    int number;
    bool won, mustGiveWay;
    bool trivial;
};

class TrivialRule : public ::testing::TestWithParam<TrivialCase> {};

// Trivial returns something that is empty when the board is not trivial, hence the negation.
TEST_P(TrivialRule, AppliesToWonGeneratedBoardsPastTheFirstOnes) {
    const TrivialCase& c = GetParam();
    EXPECT_EQ(!Trivial(Report(c.number, c.won, c.mustGiveWay)).empty(), c.trivial);
}

// The two cases at NONTRIVIAL_FROM pin the boundary: one below is spared, the number itself is
// not. The two at 500 lie past it, and each is spared for one reason: having to give way, or not
// being won. The names become part of the test names, so they must stay unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Cases, TrivialRule,
    ::testing::Values(TrivialCase{"HandMade", 30, true, false, false},
                      TrivialCase{"FirstGenerated", trailtown::levelgen::NONTRIVIAL_FROM - 1, true, false,
                                  false},
                      TrivialCase{"Easy", trailtown::levelgen::NONTRIVIAL_FROM, true, false, true},
                      TrivialCase{"MustGiveWay", 500, true, true, false},
                      TrivialCase{"NotWonAnyway", 500, false, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

// Each kind of work the bot had raises the score.
TEST(Difficulty, RisesWithEachKindOfWork) {
    const LevelReport base = Report(100, true, false);
    const double score = Difficulty(base);
    // Each row changes one field, so a failure points at a single term of the score.
    const std::vector<std::pair<const char*, void (*)(LevelReport&)>> more = {
        {"crowd", [](LevelReport& r) { ++r.crowds; }},
        {"crossing", [](LevelReport& r) { ++r.crossings; }},
        {"detour", [](LevelReport& r) { ++r.detours; }},
        {"wait", [](LevelReport& r) { ++r.waits; }},
        {"must give way", [](LevelReport& r) { r.mustGiveWay = true; }},
        {"search", [](LevelReport& r) { r.forecasts += 1000; }},
        {"attempt", [](LevelReport& r) { ++r.attempts; }},
        {"obstacle", [](LevelReport& r) { r.mechanics.push_back("bombs"); }},
    };
    // Every row starts from a fresh copy of base, so increases do not add up and hide a term that
    // counts for nothing.
    for (const auto& [what, change] : more) {
        LevelReport r = base;
        change(r);
        EXPECT_GT(Difficulty(r), score) << what;
    }
    // Cars wait above their parkings on every board: nothing to read.
    LevelReport withCars = base;
    // Unlike "bombs" above, this entry must leave the score exactly equal, not merely close.
    withCars.mechanics.push_back("cars");
    EXPECT_EQ(Difficulty(withCars), score);
}

}  // namespace
