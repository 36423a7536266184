/*
 * Checks paths made of straight legs, where lengths and positions can be worked out by hand.
 * Progress is shared out by distance and not by leg, so speed stays constant over legs of
 * different length. Further tests settle when the start becomes a point of its own, how a closed
 * path returns to it, and that repeated way-points do no harm.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/tween/Path.h"
#include "tests/engine/tween/TweenTestSupport.h"

namespace engine {
namespace {

using test::Near;

TEST(PathLinear, StraightTenUnitRoute) {
    std::vector<Vector3> wayPoints{{10, 0, 0}};
    Path path({0, 0, 0}, wayPoints);
    EXPECT_EQ(path.Issue(), PathIssue::None);
    EXPECT_FLOAT_EQ(path.Length(), 10.0f);
    EXPECT_TRUE(Near(path.PointAtDistanceFraction(0.5f), {5, 0, 0}, 1e-6f));
    EXPECT_EQ(path.PointAtDistanceFraction(1.0f), Vector3(10, 0, 0));
}

struct FractionCase {
    float fraction;
    Vector3 expected;
};

class PathLinearOneWayPoint : public ::testing::TestWithParam<FractionCase> {};

TEST_P(PathLinearOneWayPoint, IsAStraightMoveFromTheStart) {
    // Start and end differ only in z, by 10 units, and the start is not the origin, so a forgotten
    // start offset would show. Fraction 0.25 gives z = 3 + 2.5 = 5.5.
    std::vector<Vector3> wayPoints{{1, 2, 13}};
    Path path({1, 2, 3}, wayPoints);
    ASSERT_EQ(path.Points().size(), 2u);
    EXPECT_TRUE(Near(path.PointAtDistanceFraction(GetParam().fraction), GetParam().expected, 1e-5f));
}

INSTANTIATE_TEST_SUITE_P(Fractions, PathLinearOneWayPoint,
                         ::testing::Values(FractionCase{0, {1, 2, 3}}, FractionCase{0.25f, {1, 2, 5.5f}},
                                           FractionCase{0.6f, {1, 2, 9}}, FractionCase{1, {1, 2, 13}}));

class PathLinearUnevenSegments : public ::testing::TestWithParam<FractionCase> {};

TEST_P(PathLinearUnevenSegments, RunAtConstantSpeed) {
    // Segments of 1 and 9: splitting progress per segment would put half-way at the corner.
    std::vector<Vector3> wayPoints{{1, 0, 0}, {1, 0, 9}};
    // The lowest resolution makes any sampling of the legs show up as a wrong length.
    Path path({0, 0, 0}, wayPoints, {.resolution = 1});
    EXPECT_FLOAT_EQ(path.Length(), 10.0f);  // Exact, not sampled: sampling would cut the corner.
    // On a linear path the raw parameter is the distance fraction itself, unlike on a curve, where
    // each segment gets an equal raw share.
    EXPECT_FLOAT_EQ(path.RawFromDistanceFraction(GetParam().fraction), GetParam().fraction);
    EXPECT_TRUE(Near(path.PointAtDistanceFraction(GetParam().fraction), GetParam().expected, 1e-5f));
}

// At 0.5 the object has gone 5 of 10 units: 1 along the first leg and 4 along the second, hence
// (1,0,4). Fraction 0.1 falls right on the corner.
INSTANTIATE_TEST_SUITE_P(Fractions, PathLinearUnevenSegments,
                         ::testing::Values(FractionCase{0.05f, {0.5f, 0, 0}}, FractionCase{0.1f, {1, 0, 0}},
                                           FractionCase{0.5f, {1, 0, 4}}, FractionCase{0.95f, {1, 0, 8.5f}}));

struct StartCase {
    const char* label;
    Vector3 start;
    size_t pointCount;
    float length;
};

class PathStart : public ::testing::TestWithParam<StartCase> {};

TEST_P(PathStart, IsPrependedUnlessItIsTheFirstWayPoint) {
    std::vector<Vector3> wayPoints{{0, 0, 0}, {4, 0, 0}};
    const StartCase& c = GetParam();
    Path path(c.start, wayPoints);
    EXPECT_EQ(path.Points().size(), c.pointCount) << c.label;
    EXPECT_NEAR(path.Length(), c.length, 1e-5f) << c.label;
    // Holds in the merged cases too: the first point is compared with the start that was given,
    // not with the way-point it coincides with.
    EXPECT_EQ(path.Points().front(), c.start) << c.label;
}

// A start on or very near the first way-point is merged with it, leaving two points and length 4.
// Three units away it becomes a point of its own and adds its leg: 3 + 4 = 7.
INSTANTIATE_TEST_SUITE_P(Starts, PathStart,
                         ::testing::Values(StartCase{"on the first way-point", {0, 0, 0}, 2, 4},
                                           StartCase{"within 1e-5 of it", {0, 3e-6f, 0}, 2, 4},
                                           StartCase{"clearly apart", {0, 0, -3}, 3, 7}));

TEST(PathLinear, ClosedSquareReturnsToTheStart) {
    std::vector<Vector3> wayPoints{{10, 0, 0}, {10, 0, 10}, {0, 0, 10}};
    Path path({0, 0, 0}, wayPoints, {.closed = true});
    EXPECT_FLOAT_EQ(path.Length(), 40.0f);
    // 0.875 of 40 units is 35, which is 5 units into the closing side from (0,0,10) back to the
    // start.
    EXPECT_TRUE(Near(path.PointAtDistanceFraction(0.875f), {0, 0, 5}, 1e-5f));
    EXPECT_EQ(path.PointAtDistanceFraction(1), Vector3(0, 0, 0));
}

TEST(PathLinear, RepeatedWayPointsAddNoLength) {
    std::vector<Vector3> wayPoints{{5, 0, 0}, {5, 0, 0}, {10, 0, 0}};
    Path path({0, 0, 0}, wayPoints);
    EXPECT_FLOAT_EQ(path.Length(), 10.0f);
    // The step of 0.125 is exact in binary, so the loop does reach 1. At 0.5 the distance is 5,
    // right on the leg of zero length, where dividing by the length of that leg would give NaN.
    for (float f = 0; f <= 1.0f; f += 0.125f) {
        EXPECT_TRUE(Near(path.PointAtDistanceFraction(f), {10 * f, 0, 0}, 1e-5f)) << f;
    }
}

}  // namespace
}  // namespace engine
