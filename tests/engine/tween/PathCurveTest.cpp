/*
 * Checks the shape and the speed of curved paths, both Catmull-Rom and cubic Bezier. Two
 * parameters run through the tests: the raw one gives each segment an equal share, whatever its
 * length, while the distance fraction is spread evenly over the travelled length. Shape is checked
 * at raw parameters, where the curve formula gives the expected point directly. Speed is checked
 * by measuring the curve from many points and comparing that with what the path claims.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/tween/Path.h"
#include "tests/engine/tween/TweenTestSupport.h"

namespace engine {
namespace {

using test::MeasuredLength;
using test::Near;

// A right-angled route with two segments, so raw 0.5 is the corner. Options passed by a caller
// replace the default as a whole, so they have to name the curve type again.
Path Corner(PathOptions options = {.type = PathType::CatmullRom}) {
    std::vector<Vector3> wayPoints{{5, 0, 0}, {5, 0, 5}};
    return Path({0, 0, 0}, wayPoints, options);
}

// Samples 4001 positions. On a route a little over 10 units long they lie about 0.0026 apart, so a
// point on the curve comes out well under the 0.01 that the caller allows.
float ClosestApproach(const Path& path, Vector3 point) {
    float best = 1e9f;
    for (int i = 0; i <= 4000; ++i) {
        best = std::min(best, Vector3::Distance(path.PointAtDistanceFraction(i / 4000.0f), point));
    }
    return best;
}

TEST(PathCatmullRom, PassesThroughEveryWayPoint) {
    Path path = Corner();
    EXPECT_EQ(path.PointAtRaw(0), Vector3(0, 0, 0));
    EXPECT_TRUE(Near(path.PointAtRaw(0.5f), {5, 0, 0}, 1e-6f));
    EXPECT_EQ(path.PointAtRaw(1), Vector3(5, 0, 5));
    for (Vector3 point : path.Points()) {
        EXPECT_LT(ClosestApproach(path, point), 0.01f);
    }
}

struct RawCase {
    float p;
    Vector3 expected;
};

class PathCatmullRomNeighbours : public ::testing::TestWithParam<RawCase> {};

TEST_P(PathCatmullRomNeighbours, BorrowTheSecondPointBeforeAndExtendPastTheEnd) {
    // Mid-segment points from the curve formula with a = (5,0,0) on the first segment and
    // d = last + (last - previous) = (5,0,10) on the last; a mirrored or repeated neighbour differs.
    EXPECT_TRUE(Near(Corner().PointAtRaw(GetParam().p), GetParam().expected, 1e-5f));
}

// Half-way along a segment the formula is (-a + 9b + 9c - d) / 16. On the first segment x = (-5 +
// 0 + 45 - 5) / 16 = 2.1875 and z = -5 / 16 = -0.3125. On the last, x = (0 + 45 + 45 - 5) / 16 =
// 5.3125 and z = (45 - 10) / 16 = 2.1875.
INSTANTIATE_TEST_SUITE_P(Segments, PathCatmullRomNeighbours,
                         ::testing::Values(RawCase{0.25f, {2.1875f, 0, -0.3125f}},
                                           RawCase{0.75f, {5.3125f, 0, 2.1875f}}));

class PathCatmullRomSpeed : public ::testing::TestWithParam<int> {};

// Worst share of a tenth of the way by which equal fraction steps differ from equal lengths.
float WorstStepError(const Path& path, float* measuredTotal) {
    // Measures through raw parameters only, so the path's own length does not take part in the
    // result it is judged by.
    auto at = [&](float p) { return path.PointAtRaw(p); };
    *measuredTotal = MeasuredLength(at, 0, 1, 20000);
    float step = *measuredTotal / 10;
    float worst = 0;
    for (int i = 0; i < 10; ++i) {
        // These two raw values should enclose a tenth of the measured length. A result of 0.01
        // means that the worst step is one per cent too long or too short.
        float from = path.RawFromDistanceFraction(i / 10.0f);
        float to = path.RawFromDistanceFraction((i + 1) / 10.0f);
        worst = std::max(worst, std::fabs(MeasuredLength(at, from, to, 2000) - step) / step);
    }
    return worst;
}

TEST_P(PathCatmullRomSpeed, EqualFractionsCoverEqualLengths) {
    int resolution = GetParam();
    Path path = Corner({.type = PathType::CatmullRom, .resolution = resolution});
    float measured = 0;
    float worst = WorstStepError(path, &measured);
    // Linear interpolation inside a sample interval: the error falls with the square of the resolution.
    float tolerance = 1.0f / static_cast<float>(resolution * resolution);
    EXPECT_LT(worst, tolerance);
    EXPECT_NEAR(path.Length(), measured, measured * tolerance);
}

// The tolerance is 1/100 at resolution 10 and 1/1600 at 40, so the finer path has to be sixteen
// times as accurate to pass.
INSTANTIATE_TEST_SUITE_P(Resolutions, PathCatmullRomSpeed, ::testing::Values(10, 40));

TEST(PathCatmullRom, HigherResolutionIsMoreUniform) {
    float measured = 0;
    float coarse = WorstStepError(Corner({.type = PathType::CatmullRom, .resolution = 2}), &measured);
    float fine = WorstStepError(Corner({.type = PathType::CatmullRom, .resolution = 20}), &measured);
    // By the square law, ten times the resolution would cut the error about a hundredfold; asking
    // for a factor of 4 leaves ample room for rounding.
    EXPECT_LT(fine, coarse / 4);
}

TEST(PathCatmullRom, ClosedLoopWrapsItsNeighbours) {
    std::vector<Vector3> wayPoints{{10, 0, 0}, {10, 0, 10}, {0, 0, 10}};
    Path path({0, 0, 0}, wayPoints, {.type = PathType::CatmullRom, .closed = true});
    EXPECT_TRUE(Near(path.PointAtDistanceFraction(1), {0, 0, 0}, 1e-6f));
    // With wrapped neighbours every side bulges alike, the first and the closing one included.
    const Vector3 centre{5, 0, 5};
    // These are the midpoints of the four sides. On the first, the wrapped neighbours (0,0,10) and
    // (10,0,10) give (5, 0, -1.25), which is 6.25 from the centre; other neighbours would change
    // that distance on the first or closing side.
    for (float p : {0.125f, 0.375f, 0.625f, 0.875f}) {
        EXPECT_NEAR(Vector3::Distance(path.PointAtRaw(p), centre), 6.25f, 1e-4f) << p;
    }
}

TEST(PathBezier, EndsAndJoinsAreExact) {
    std::vector<Vector3> wayPoints{{10, 0, 0}, {0, 0, 5}, {10, 0, 5}, {20, 0, 0}, {12, 0, -3}, {18, 0, -3}};
    Path path({0, 0, 0}, wayPoints, {.type = PathType::CubicBezier});
    EXPECT_EQ(path.Issue(), PathIssue::None);
    // Only the start and the two way-points count as points; the four controls do not.
    ASSERT_EQ(path.Points().size(), 3u);
    EXPECT_EQ(path.PointAtDistanceFraction(0), Vector3(0, 0, 0));
    EXPECT_EQ(path.PointAtRaw(0.5f), Vector3(10, 0, 0));
    EXPECT_EQ(path.PointAtDistanceFraction(1), Vector3(20, 0, 0));
}

TEST(PathBezier, ControlsShapeDepartureAndArrival) {
    // Triple (W, C1, C2): leave the start towards C1 = (0,0,5), arrive at W from C2 = (10,0,5).
    std::vector<Vector3> wayPoints{{10, 0, 0}, {0, 0, 5}, {10, 0, 5}};
    Path path({0, 0, 0}, wayPoints, {.type = PathType::CubicBezier});
    Vector3 departure = (path.PointAtRaw(0.001f) - path.PointAtRaw(0)).Normalized();
    Vector3 arrival = (path.PointAtRaw(1) - path.PointAtRaw(0.999f)).Normalized();
    EXPECT_TRUE(Near(departure, {0, 0, 1}, 0.01f));
    EXPECT_TRUE(Near(arrival, {0, 0, -1}, 0.01f));
    // The middle of a cubic is (start + 3 C1 + 3 C2 + W) / 8, so x = (30 + 10) / 8 = 5 and z = (15
    // + 15) / 8 = 3.75.
    EXPECT_TRUE(Near(path.PointAtRaw(0.5f), {5, 0, 3.75f}, 1e-5f));
}

TEST(PathBezier, StartOnTheFirstWayPointSkipsThatTriple) {
    // The first triple would lead from the start back to itself through far-off controls. Without
    // it one segment remains, with the same midpoint as in the test above.
    std::vector<Vector3> wayPoints{{0, 0, 0}, {9, 9, 9}, {9, 9, 9}, {10, 0, 0}, {0, 0, 5}, {10, 0, 5}};
    Path path({0, 0, 0}, wayPoints, {.type = PathType::CubicBezier});
    ASSERT_EQ(path.Points().size(), 2u);
    EXPECT_TRUE(Near(path.PointAtRaw(0.5f), {5, 0, 3.75f}, 1e-5f));
}

TEST(PathBezier, ClosedReturnsStraightToTheStart) {
    std::vector<Vector3> wayPoints{{10, 0, 0}, {0, 0, 5}, {10, 0, 5}};
    Path path({0, 0, 0}, wayPoints, {.type = PathType::CubicBezier, .closed = true});
    // The closing side is a second segment and takes raw 0.5 to 1, so 0.75 is its middle. It has
    // no controls of its own and runs straight from (10,0,0) to the start.
    EXPECT_TRUE(Near(path.PointAtRaw(0.75f), {5, 0, 0}, 1e-5f));
    EXPECT_EQ(path.PointAtDistanceFraction(1), Vector3(0, 0, 0));
}

TEST(PathBezier, ConstantSpeedDespiteUnevenControls) {
    // Controls bunched at the start make the raw parameter race through the end of the segment.
    std::vector<Vector3> wayPoints{{10, 0, 0}, {0.5f, 0, 0}, {1, 0, 0}};
    Path path({0, 0, 0}, wayPoints, {.type = PathType::CubicBezier, .resolution = 20});
    EXPECT_NEAR(path.Length(), 10.0f, 1e-3f);
    for (float f : {0.25f, 0.5f, 0.75f}) {
        EXPECT_NEAR(path.PointAtDistanceFraction(f).x, 10 * f, 0.005f) << f;
    }
}

}  // namespace
}  // namespace engine
