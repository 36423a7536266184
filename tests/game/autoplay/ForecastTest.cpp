// The forecast's geometry and movers on their own: boxes that touch or not once turned, crowds that
// meet head on or pass side by side, and cars that wait at their spawn until their crowd is in and
// vanish at a finish.
#include <gtest/gtest.h>

#include <cmath>

#include "game/autoplay/Forecast.h"

using engine::Vector3;
using namespace trailtown::autoplay;

namespace {

constexpr float QUARTER = 0.78539816f;  // 45 degrees

struct OverlapCase {
    const char* name;
    GroundBox a, b;
    bool overlap;
    friend void PrintTo(const OverlapCase& c, std::ostream* os) { *os << c.name; }
};

class BoxOverlap : public ::testing::TestWithParam<OverlapCase> {};

TEST_P(BoxOverlap, MatchesTheSeparatingAxes) {
    const OverlapCase& c = GetParam();
    EXPECT_EQ(Overlap(c.a, c.b), c.overlap);
    EXPECT_EQ(Overlap(c.b, c.a), c.overlap) << "symmetric";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BoxOverlap,
    ::testing::Values(
        OverlapCase{"SideBySideWithAGap", {{0, 0}, {0.5f, 0.5f}, 0}, {{1.1f, 0}, {0.5f, 0.5f}, 0}, false},
        OverlapCase{"SideBySideTouching", {{0, 0}, {0.5f, 0.5f}, 0}, {{0.99f, 0}, {0.5f, 0.5f}, 0}, true},
        // A long thin box along z only reaches another box beside it when it is not turned.
        OverlapCase{"LongBoxAlongZ", {{0, 0}, {0.1f, 2}, 0}, {{0, 1.8f}, {0.3f, 0.3f}, 0}, true},
        OverlapCase{
            "LongBoxTurnedAway", {{0, 0}, {0.1f, 2}, 2 * QUARTER}, {{0, 1.8f}, {0.3f, 0.3f}, 0}, false},
        // Corner to corner: the circles round them meet, the boxes do not.
        OverlapCase{"DiamondsCornerToCorner",
                    {{0, 0}, {0.5f, 0.5f}, QUARTER},
                    {{0.95f, 0.95f}, {0.5f, 0.5f}, 0},
                    false},
        OverlapCase{"DiamondPokingIn", {{0, 0}, {0.5f, 0.5f}, QUARTER}, {{1.1f, 0}, {0.5f, 0.5f}, 0}, true}),
    [](const auto& info) { return std::string(info.param.name); });

CrowdInfo Walker(Vector3 start, float speed = 7) {
    CrowdInfo c;
    c.start = start;
    c.speed = speed;
    c.half = {0.45f, 0.45f};
    return c;
}

// Trail points from a to b, `spacing` apart.
std::vector<Vector3> Line(Vector3 a, Vector3 b, float spacing) {
    std::vector<Vector3> out;
    int n = static_cast<int>(std::round(Vector3::Distance(a, b) / spacing));
    for (int i = 0; i <= n; ++i)
        out.push_back(Vector3::Lerp(a, b, static_cast<float>(i) / n));
    return out;
}

TEST(CrowdForecast, HeadOnCrowdsMeetHalfWay) {
    // 10 units apart, 21 points 0.5 apart at 7 points a second: 3 s, so 10/3 units a second each.
    CrowdInfo a = Walker({0, 0, -5}), b = Walker({0, 0, 5});
    Motion wa = CrowdMotion(a, Line({0, 0, -5}, {0, 0, 5}, 0.5f));
    Motion wb = CrowdMotion(b, Line({0, 0, 5}, {0, 0, -5}, 0.5f));
    EXPECT_NEAR(WalkSeconds(a, 21), 3.0f, 1e-5f);
    Meeting m = Compare(wa, wb);
    ASSERT_TRUE(m.meets);
    // They touch when the gap between them is down to two half boxes with the margin.
    EXPECT_NEAR(m.time, (10 - 2 * (0.45f + INFLATE)) / (2 * 10 / 3.0f), 0.05f);
    EXPECT_NEAR(m.where.y, 0, 0.1f);
}

TEST(CrowdForecast, CrowdsOnParallelLanesKeepTheirDistance) {
    CrowdInfo a = Walker({-1, 0, -5}), b = Walker({1, 0, 5});
    Motion wa = CrowdMotion(a, Line({-1, 0, -5}, {-1, 0, 5}, 0.5f));
    Motion wb = CrowdMotion(b, Line({1, 0, 5}, {1, 0, -5}, 0.5f));
    Meeting m = Compare(wa, wb);
    EXPECT_FALSE(m.meets);
    EXPECT_LT(m.margin, 1.0f) << "they pass close by";
    EXPECT_GT(m.margin, -1.0f);
}

TEST(CrowdForecast, AnArrivedCrowdIsGoneFromTheCrossing) {
    // Crossing paths; the first crowd is long past when the slow one gets there.
    CrowdInfo fast = Walker({-5, 0, 0}), slow = Walker({0, 0, -5});
    Motion wf = CrowdMotion(fast, Line({-5, 0, 0}, {5, 0, 0}, 0.8f));
    Motion ws = CrowdMotion(slow, Line({0, 0, -5}, {0, 0, 5}, 0.31f));
    EXPECT_FALSE(Compare(wf, ws).meets);
    Motion same = CrowdMotion(slow, Line({0, 0, -5}, {0, 0, 5}, 0.8f));
    EXPECT_TRUE(Compare(wf, same).meets) << "at the same pace both reach the crossing together";
}

Board TwoCars() {
    Board b;
    CarInfo driving;
    driving.index = 0;
    driving.start = {-6, 0, 0};
    driving.yaw = 2 * QUARTER;  // facing +x
    driving.half = {0.5f, 1};
    driving.route = {{{6, 0, 0}}, trailtown::PathType::Linear, 4};
    CarInfo parked = driving;
    parked.index = 1;
    parked.start = {0, 0, 0};
    parked.route = {{{0, 0, 6}}, trailtown::PathType::Linear, 4};
    b.cars = {driving, parked};
    b.finishes = {{{6, 0}, {0.5f, 0.5f}, 0}, {{0, 6}, {0.5f, 0.5f}, 0}};
    return b;
}

TEST(CarForecast, AWaitingCarIsInTheWay) {
    Board b = TwoCars();
    Motion driving = CarMotion(b, b.cars[0], 0);
    Motion waiting = CarMotion(b, b.cars[1], 100);  // its crowd comes late
    Meeting m = Compare(driving, waiting);
    ASSERT_TRUE(m.meets);
    EXPECT_NEAR(m.where.x, -1.0f, 0.6f) << "just before the parked car";
}

TEST(CarForecast, ACarThatLeftInTimeAndFinishedIsNoLongerThere) {
    Board b = TwoCars();
    Motion driving = CarMotion(b, b.cars[0], 1.0f);  // reaches x = 0 after 2.5 s
    Motion gone = CarMotion(b, b.cars[1], 0);        // leaves at once, finishes after about 1.4 s
    EXPECT_TRUE(gone.finishes);
    EXPECT_FALSE(gone.BoxAt(gone.MoveEnd() + 0.1f, 0)) << "vanishes at its finish";
    EXPECT_FALSE(Compare(driving, gone).meets);
    EXPECT_TRUE(Compare(driving, Restarted(gone, 2.0f)).meets) << "leaving as the other arrives";
}

TEST(CarForecast, ARouteWithoutAFinishNeverEnds) {
    Board b = TwoCars();
    b.finishes.clear();
    Motion m = CarMotion(b, b.cars[0], 0);
    EXPECT_FALSE(m.finishes);
    ASSERT_TRUE(m.BoxAt(1000, 0));
    EXPECT_NEAR(m.BoxAt(1000, 0)->centre.x, 6, 1e-3f) << "it stays at the end of its route";
}

}  // namespace
