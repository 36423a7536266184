// Which crowd a hint shows first and what a hint costs, as tables.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "game/hint/HintOrder.h"

namespace {

using trailtown::HintTrail;

// Builds trails by hand and checks two pure rules without a scene: which trail NextHint picks and
// whether HintIsFree lets a hint go unpaid. Detours and waits rank alike and come before plain
// trails; within a kind the longer wins, and equal lengths go to the lower crowd number.
HintTrail T(int crowd, float length, bool detour = false, bool wait = false) {
    HintTrail t;
    t.crowd = crowd;
    t.length = length;
    t.detour = detour;
    t.wait = wait;
    return t;
}

struct OrderCase {
    const char* name;
    std::vector<HintTrail> trails;
    // Indexed by crowd number, not by place in the trail list; an empty list skips nobody.
    std::vector<bool> skip;  // by crowd
    std::optional<int> crowd;
};

class HintChoice : public ::testing::TestWithParam<OrderCase> {};

TEST_P(HintChoice, PicksTheHardestCrowdNotYetDrawnOrHinted) {
    const OrderCase& c = GetParam();
    std::optional<std::size_t> i = trailtown::NextHint(c.trails, c.skip);
    // Stops on a mismatch, so that the expected crowd is read below only when there is one.
    ASSERT_EQ(i.has_value(), c.crowd.has_value());
    if (i) {
        // NextHint answers with a place in the list, not a crowd: in TiesBySpawnOrder crowd 0
        // stands second, so the right answer is place 1.
        EXPECT_EQ(c.trails[*i].crowd, *c.crowd);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HintChoice,
    ::testing::Values(OrderCase{"LongestFirst", {T(0, 8), T(1, 12), T(2, 10)}, {}, 1},
                      OrderCase{"ADetourBeforeALongerStraightTrail", {T(0, 14), T(1, 9, true)}, {}, 1},
                      OrderCase{"AWaitBeforeALongerStraightTrail", {T(0, 14), T(1, 9, false, true)}, {}, 1},
                      OrderCase{"AmongDetoursTheLongest", {T(0, 9, true), T(1, 11, false, true)}, {}, 1},
                      OrderCase{"TiesBySpawnOrder", {T(1, 10), T(0, 10)}, {}, 0},
                      OrderCase{"SkipsHintedOrDrawn", {T(0, 8), T(1, 12, true)}, {false, true}, 0},
                      OrderCase{"NoneWhenAllAreSkipped", {T(0, 8), T(1, 12)}, {true, true}, std::nullopt},
                      OrderCase{"NoneWithoutTrails", {}, {}, std::nullopt}),
    [](const ::testing::TestParamInfo<OrderCase>& p) { return p.param.name; });

struct PriceCase {
    int level;
    bool taken;
    bool free;
};

class HintPrice : public ::testing::TestWithParam<PriceCase> {};

TEST_P(HintPrice, OnlyTheFirstHintOfLevelsOneToFiveIsFree) {
    EXPECT_EQ(trailtown::HintIsFree(GetParam().level, GetParam().taken), GetParam().free);
}

// Both ends of the free range are tried, with 0 and 6 just outside it; there even a fresh level is
// not free.
INSTANTIATE_TEST_SUITE_P(Cases, HintPrice,
                         ::testing::Values(PriceCase{1, false, true}, PriceCase{1, true, false},
                                           PriceCase{5, false, true}, PriceCase{5, true, false},
                                           PriceCase{6, false, false}, PriceCase{40, false, false},
                                           PriceCase{0, false, false}),
                         [](const ::testing::TestParamInfo<PriceCase>& p) {
                             return "Level" + std::to_string(p.param.level) +
                                    (p.param.taken ? "Taken" : "Fresh");
                         });

}  // namespace
