/*
 * Feeds Path with missing, degenerate, non-finite and out-of-range input and checks that it still
 * yields a usable route. Input with nothing left to travel goes through the parameterised
 * PathStandingStill cases, which share ExpectStandsStill. Input that is only partly bad is mostly
 * compared with a reference path built from just the usable values, so the expected curve need not
 * be worked out by hand. Tests with bad points or a bad type also check which PathIssue is
 * reported.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "engine/tween/Path.h"
#include "tests/engine/tween/TweenTestSupport.h"

namespace engine {
namespace {

using test::Near;

constexpr float NaN = std::numeric_limits<float>::quiet_NaN();
constexpr float INF = std::numeric_limits<float>::infinity();

// Every query of a path that cannot move gives `where`, and never a NaN.
void ExpectStandsStill(const Path& path, Vector3 where) {
    // With no length, turning a distance into a fraction would mean dividing by zero, which is why
    // the queries below are also checked for NaN.
    EXPECT_EQ(path.Length(), 0.0f);
    // Besides the normal range this asks for NaN and for values on both sides of 0 to 1, since
    // clamping and standing still have to work together.
    for (float f : {0.0f, 0.5f, 1.0f, NaN, -3.0f, 7.0f}) {
        EXPECT_EQ(path.PointAtDistanceFraction(f), where) << f;
        EXPECT_EQ(path.PointAtRaw(f), where) << f;
        EXPECT_EQ(path.LookAheadPoint(f, 0.001f), where) << f;
        float raw = path.RawFromDistanceFraction(f);
        // The raw value itself is left open, because each raw parameter gives the same point here.
        // A NaN fails both comparisons, so this line rejects it too.
        EXPECT_TRUE(raw >= 0.0f && raw <= 1.0f) << f;
    }
}

// One input and its outcome. The start is kept apart from wayPoints, as in the Path constructor,
// and where is the point that all queries must return.
struct StillCase {
    const char* label;
    PathType type;
    bool closed;
    Vector3 start;
    std::vector<Vector3> wayPoints;
    PathIssue issue;
    Vector3 where;
};

class PathStandingStill : public ::testing::TestWithParam<StillCase> {};

TEST_P(PathStandingStill, GivesOnePointEverywhere) {
    const StillCase& c = GetParam();
    SCOPED_TRACE(c.label);
    Path path(c.start, c.wayPoints, {.type = c.type, .closed = c.closed});
    EXPECT_EQ(path.Issue(), c.issue);
    ExpectStandsStill(path, c.where);
}

// Differs from the origin in each component, so a path that wrongly fell back to (0,0,0) instead
// of staying at its start would fail.
const Vector3 P{1, 2, 3};

// Two Bezier way-points are fewer than the three values of one triple, so no segment can be built
// and the path stays at P, although way-points were given. In the last case neither the start nor
// the way-point is finite, so no usable position remains and the origin stands in.
INSTANTIATE_TEST_SUITE_P(
    BadInput, PathStandingStill,
    ::testing::Values(
        StillCase{"no way-points, linear", PathType::Linear, false, P, {}, PathIssue::NoWayPoints, P},
        StillCase{"no way-points, curve", PathType::CatmullRom, false, P, {}, PathIssue::NoWayPoints, P},
        StillCase{"no way-points, closed", PathType::CubicBezier, true, P, {}, PathIssue::NoWayPoints, P},
        StillCase{"zero length, linear", PathType::Linear, false, P, {P, P}, PathIssue::ZeroLength, P},
        StillCase{"zero length, curve", PathType::CatmullRom, true, P, {P, P, P}, PathIssue::ZeroLength, P},
        StillCase{"zero-length Bezier",
                  PathType::CubicBezier,
                  false,
                  P,
                  {P, P, P, P, P, P},
                  PathIssue::ZeroLength,
                  P},
        StillCase{"Bezier short of a triple",
                  PathType::CubicBezier,
                  false,
                  P,
                  {{5, 0, 0}, {6, 0, 0}},
                  PathIssue::IncompleteBezierTriple,
                  P},
        StillCase{
            "only NaN way-points", PathType::Linear, false, P, {{NaN, 0, 0}}, PathIssue::NonFiniteValue, P},
        StillCase{"nothing finite at all",
                  PathType::CatmullRom,
                  false,
                  {NaN, 0, 0},
                  {{0, INF, 0}},
                  PathIssue::NonFiniteValue,
                  {0, 0, 0}}));

TEST(PathBadInput, DefaultPathIsTheOrigin) {
    ExpectStandsStill(Path{}, {0, 0, 0});
}

TEST(PathBadInput, BezierDropsTheIncompleteTail) {
    std::vector<Vector3> full{{10, 0, 0}, {0, 0, 5}, {10, 0, 5}};
    std::vector<Vector3> extra = full;
    // A fourth value begins a second triple that lacks its other two. Had it been used in any way,
    // the length and the sampled points would move away from the reference, since (50,50,50) lies
    // far off the curve.
    extra.push_back({50, 50, 50});
    Path reference({0, 0, 0}, full, {.type = PathType::CubicBezier});
    Path path({0, 0, 0}, extra, {.type = PathType::CubicBezier});
    EXPECT_EQ(path.Issue(), PathIssue::IncompleteBezierTriple);
    EXPECT_FLOAT_EQ(path.Length(), reference.Length());
    for (float f : {0.2f, 0.6f, 1.0f}) {
        EXPECT_EQ(path.PointAtDistanceFraction(f), reference.PointAtDistanceFraction(f)) << f;
    }
}

TEST(PathBadInput, NonFiniteWayPointsAreLeftOut) {
    // One bad entry lies between the good ones and one at the end, so both skipping and cutting
    // off the tail are covered.
    std::vector<Vector3> wayPoints{{5, 0, 0}, {NaN, 1, 1}, {5, 0, 5}, {INF, 0, 0}};
    std::vector<Vector3> finite{{5, 0, 0}, {5, 0, 5}};
    // Bezier is tested apart, because there a single bad value removes its whole triple and not
    // just one point.
    for (PathType type : {PathType::Linear, PathType::CatmullRom}) {
        Path path({0, 0, 0}, wayPoints, {.type = type});
        Path reference({0, 0, 0}, finite, {.type = type});
        EXPECT_EQ(path.Issue(), PathIssue::NonFiniteValue);
        EXPECT_FLOAT_EQ(path.Length(), reference.Length());
        EXPECT_EQ(path.PointAtDistanceFraction(0.4f), reference.PointAtDistanceFraction(0.4f));
    }
}

TEST(PathBadInput, BezierLeavesOutATripleWithANonFiniteValue) {
    std::vector<Vector3> wayPoints{{10, 0, 0}, {0, 0, 5}, {10, 0, 5}, {20, 0, 0}, {NaN, 0, 0}, {18, 0, -3}};
    Path path({0, 0, 0}, wayPoints, {.type = PathType::CubicBezier});
    EXPECT_EQ(path.Issue(), PathIssue::NonFiniteValue);
    // The NaN is in a control of the second triple, so that triple goes as a whole, its finite
    // way-point (20,0,0) included. The route ends on the way-point of the first triple.
    EXPECT_EQ(path.PointAtDistanceFraction(1), Vector3(10, 0, 0));
}

TEST(PathBadInput, NonFiniteStartBeginsAtTheFirstWayPoint) {
    std::vector<Vector3> wayPoints{{5, 0, 0}, {10, 0, 0}};
    Path path({NaN, 0, 0}, wayPoints);
    EXPECT_EQ(path.Issue(), PathIssue::NonFiniteValue);
    // Length 5 is the leg from (5,0,0) to (10,0,0). Had the bad start been replaced by the origin,
    // the length would be 10.
    EXPECT_FLOAT_EQ(path.Length(), 5.0f);
    EXPECT_EQ(path.PointAtDistanceFraction(0), Vector3(5, 0, 0));
}

TEST(PathBadInput, UnknownTypeIsLinear) {
    std::vector<Vector3> wayPoints{{10, 0, 0}, {10, 0, 10}};
    // A value that matches no known type must still give a working path. Type() reports the type
    // really used, and the length of 10 + 10 is that of straight legs.
    Path path({0, 0, 0}, wayPoints, {.type = static_cast<PathType>(7)});
    EXPECT_EQ(path.Issue(), PathIssue::UnknownType);
    EXPECT_EQ(path.Type(), PathType::Linear);
    EXPECT_FLOAT_EQ(path.Length(), 20.0f);
}

TEST(PathBadInput, FractionsOutsideTheRangeClamp) {
    std::vector<Vector3> wayPoints{{5, 0, 0}, {5, 0, 5}};
    for (PathType type : {PathType::Linear, PathType::CatmullRom}) {
        Path path({0, 0, 0}, wayPoints, {.type = type});
        EXPECT_EQ(path.PointAtDistanceFraction(-2), Vector3(0, 0, 0));
        // NaN goes to the start like a negative fraction, so a bad progress value cannot make the
        // object jump to the end.
        EXPECT_EQ(path.PointAtDistanceFraction(NaN), Vector3(0, 0, 0));
        EXPECT_EQ(path.PointAtDistanceFraction(3), Vector3(5, 0, 5));
    }
}

TEST(PathBadInput, ResolutionOutsideItsRangeIsClamped) {
    std::vector<Vector3> wayPoints{{5, 0, 0}, {5, 0, 5}};
    // Resolution shows only on a curve, where the length comes from samples; a linear path has an
    // exact length whatever the resolution. Equal lengths therefore tell that 0 and -5 were
    // sampled like 1, and the largest int like MAX_RESOLUTION.
    Path one({0, 0, 0}, wayPoints, {.type = PathType::CatmullRom, .resolution = 1});
    Path most({0, 0, 0}, wayPoints, {.type = PathType::CatmullRom, .resolution = Path::MAX_RESOLUTION});
    for (int resolution : {0, -5}) {
        Path path({0, 0, 0}, wayPoints, {.type = PathType::CatmullRom, .resolution = resolution});
        EXPECT_EQ(path.Length(), one.Length()) << resolution;
    }
    Path huge({0, 0, 0}, wayPoints,
              {.type = PathType::CatmullRom, .resolution = std::numeric_limits<int>::max()});
    EXPECT_EQ(huge.Length(), most.Length());
}

}  // namespace
}  // namespace engine
