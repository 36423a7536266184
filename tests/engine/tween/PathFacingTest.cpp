/*
 * Checks which way an object faces while it moves along a path. Facing takes the current point and
 * one slightly further on, and FaceTarget turns the object from the first towards the second. The
 * object's present rotation supplies the up direction and is also the result when there is no
 * direction to follow. The tests cover straight, climbing, curved and closed routes, then call
 * FaceDirection itself with unusable vectors.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/tween/Orientation.h"
#include "engine/tween/Path.h"
#include "tests/engine/tween/TweenTestSupport.h"

namespace engine {
namespace {

using test::Forward;
using test::Near;

constexpr float FACING_LOOK_AHEAD = 0.001f;

// What the path tween does each frame in full-3D mode.
Quaternion Facing(const Path& path, float fraction, Quaternion current = Quaternion::Identity(),
                  float lookAhead = FACING_LOOK_AHEAD) {
    // The look-ahead starts from a raw parameter, so the distance fraction is converted once and
    // both points come from the same value. Mixing the two parameters on a curve would aim from
    // one place at a point ahead of another.
    float raw = path.RawFromDistanceFraction(fraction);
    Vector3 position = path.PointAtRaw(raw);
    return FaceTarget(position, path.LookAheadPoint(raw, lookAhead), current * Vector3::Up(), current);
}

class PathFacingStraight : public ::testing::TestWithParam<Vector3> {};

TEST_P(PathFacingStraight, FacesTheDirectionOfTravel) {
    Vector3 end = GetParam();
    std::vector<Vector3> wayPoints{end};
    Path path({0, 0, 0}, wayPoints);
    // Stops at 0.99 because at the very end of a straight path no point lies ahead to face.
    for (float f : {0.0f, 0.3f, 0.99f}) {
        Quaternion facing = Facing(path, f);
        EXPECT_TRUE(Near(Forward(facing), end.Normalized(), 1e-4f)) << f;
        EXPECT_TRUE(Near(facing * Vector3::Up(), {0, 1, 0}, 1e-4f)) << f;
    }
}

INSTANTIATE_TEST_SUITE_P(Directions, PathFacingStraight,
                         ::testing::Values(Vector3{10, 0, 0}, Vector3{-10, 0, 0}, Vector3{0, 0, 10},
                                           Vector3{0, 0, -10}, Vector3{6, 0, -8}));

struct PitchCase {
    float fraction;
    float pitchDegrees;  // Euler X: nose up reads as 360 minus the climb angle.
};

class PathFacingHeights : public ::testing::TestWithParam<PitchCase> {};

TEST_P(PathFacingHeights, PitchesWithTheRoute) {
    // Flat for 10 units, then 10 units across while climbing 10: a 45 degree climb.
    std::vector<Vector3> wayPoints{{10, 0, 0}, {20, 10, 0}, {30, 10, 0}};
    Path path({0, 0, 0}, wayPoints);
    // The route is 34.14 long. Fraction 0.1 is 3.4 units in, on the first flat part; 0.5 is 17.07,
    // on the climb between 10 and 24.14, so the pitch reads 360 - 45 = 315; 0.9 is 30.7, on the
    // last flat part. Yaw stays 90 because the route runs along +X throughout.
    Vector3 euler = Facing(path, GetParam().fraction).EulerAngles();
    EXPECT_NEAR(euler.x, GetParam().pitchDegrees, 0.01f);
    EXPECT_NEAR(euler.y, 90.0f, 0.01f);
    EXPECT_NEAR(euler.z, 0.0f, 0.01f);
}

// Segment lengths 10, 14.14 and 10 of 34.14.
INSTANTIATE_TEST_SUITE_P(Fractions, PathFacingHeights,
                         ::testing::Values(PitchCase{0.1f, 0}, PitchCase{0.5f, 315}, PitchCase{0.9f, 0}));

TEST(PathFacing, DescendingRoutePitchesNoseDown) {
    std::vector<Vector3> wayPoints{{0, -5, 5}};
    Path path({0, 0, 0}, wayPoints);
    // Five down over five forward is 45 degrees. Nose down is a positive X angle, so nothing wraps
    // round 360 here.
    EXPECT_NEAR(Facing(path, 0.5f).EulerAngles().x, 45.0f, 0.01f);
}

TEST(PathFacing, LookAheadHasAFloor) {
    std::vector<Vector3> wayPoints{{10, 0, 0}};
    Path path({0, 0, 0}, wayPoints);
    Vector3 floor = path.LookAheadPoint(0.5f, Path::MIN_LOOK_AHEAD);
    // The floor is a share of the path and not a distance: 0.0001 of 10 units takes the point from
    // 5 to 5.001.
    EXPECT_TRUE(Near(floor, {5.001f, 0, 0}, 1e-5f));
    // Without the floor a zero look-ahead would return the current point and leave no direction,
    // and a negative one would face backwards.
    for (float lookAhead : {0.0f, -1.0f, 0.00001f, std::numeric_limits<float>::quiet_NaN()}) {
        EXPECT_EQ(path.LookAheadPoint(0.5f, lookAhead), floor) << lookAhead;
    }
}

TEST(PathFacing, LinearFacesItsCurrentSegmentUpToTheCorner) {
    std::vector<Vector3> wayPoints{{10, 0, 0}, {10, 0, 10}};
    Path path({0, 0, 0}, wayPoints);
    // Of 20 units, 0.499 lies 0.02 before the corner while the smallest look-ahead reaches 0.002,
    // so both points are on the first leg and the facing does not cut the corner early.
    EXPECT_TRUE(Near(Forward(Facing(path, 0.499f, {}, Path::MIN_LOOK_AHEAD)), {1, 0, 0}, 1e-4f));
    EXPECT_TRUE(Near(Forward(Facing(path, 0.501f, {}, Path::MIN_LOOK_AHEAD)), {0, 0, 1}, 1e-4f));
}

TEST(PathFacing, LinearEndKeepsTheRotation) {
    std::vector<Vector3> wayPoints{{10, 0, 0}};
    Path path({0, 0, 0}, wayPoints);
    // An open straight path cannot be followed past its end, so the look-ahead returns the end
    // itself. The direction is then zero and the current rotation has to come back unchanged.
    EXPECT_EQ(path.LookAheadPoint(1, FACING_LOOK_AHEAD), Vector3(10, 0, 0));
    Quaternion current = Quaternion::Euler(0, 77, 0);
    EXPECT_EQ(Facing(path, 1, current), current);
}

TEST(PathFacing, CurvedEndStillLooksAlongTheCurve) {
    // The last tangent of this corner points along +Z.
    std::vector<Vector3> wayPoints{{5, 0, 0}, {5, 0, 5}};
    Path path({0, 0, 0}, wayPoints, {.type = PathType::CatmullRom});
    // Unlike on a straight path, the point returned at the end is not the end itself, yet it lies
    // less than 0.001 units away. That tiny step must still be long enough to count as a
    // direction.
    Vector3 beyond = path.LookAheadPoint(1, FACING_LOOK_AHEAD);
    EXPECT_NE(beyond, path.PointAtRaw(1));
    EXPECT_LT(Vector3::Distance(beyond, path.PointAtRaw(1)), 0.001f);
    // Starts from a yaw of 200 degrees, so merely keeping the old rotation would not pass.
    EXPECT_TRUE(Near(Forward(Facing(path, 1, Quaternion::Euler(0, 200, 0))), {0, 0, 1}, 1e-3f));
}

TEST(PathFacing, ClosedLookAheadWrapsToTheStart) {
    std::vector<Vector3> wayPoints{{10, 0, 0}, {10, 0, 10}, {0, 0, 10}};
    Path path({0, 0, 0}, wayPoints, {.closed = true});
    // 0.9995 + 0.001 passes 1 and wraps to 0.0005, which on a loop of 40 units is 0.02 along the
    // first side. Clamping at 1 would stop at the start point instead.
    EXPECT_TRUE(Near(path.LookAheadPoint(0.9995f, FACING_LOOK_AHEAD), path.PointAtRaw(0.0005f), 1e-4f));
    EXPECT_TRUE(Near(path.PointAtRaw(0.0005f), {0.02f, 0, 0}, 1e-4f));
}

TEST(PathFacing, KeepsTheObjectsOwnUp) {
    // Rolled 90 degrees, moving along +Z: the up hint comes from the object, so the roll stays.
    std::vector<Vector3> wayPoints{{0, 0, 10}};
    Path path({0, 0, 0}, wayPoints);
    Quaternion rolled = Quaternion::Euler(0, 0, 90);
    Quaternion facing = Facing(path, 0.5f, rolled);
    EXPECT_TRUE(Near(Forward(facing), {0, 0, 1}, 1e-4f));
    // The forward check alone would also pass with world up as the hint; only this line shows that
    // the roll was kept.
    EXPECT_TRUE(Near(facing * Vector3::Up(), rolled * Vector3::Up(), 1e-4f));
}

TEST(FaceDirection, ZeroOrNaNDirectionKeepsTheRotation) {
    Quaternion current = Quaternion::Euler(10, 20, 30);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // The second vector is not zero but too short to give a reliable direction, so it is treated
    // alike. In the third a single NaN is enough, even though the other components are finite.
    for (Vector3 direction : {Vector3{0, 0, 0}, Vector3{1e-6f, 0, 0}, Vector3{nan, 0, 1}}) {
        EXPECT_EQ(FaceDirection(direction, Vector3::Up(), current), current);
    }
}

TEST(FaceDirection, NonFiniteUpCountsAsWorldUp) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // One bad component discards the whole up vector. The direction is still good, so the object
    // turns to it instead of keeping its rotation.
    Quaternion facing = FaceDirection({1, 0, 0}, {nan, 1, 0}, Quaternion::Identity());
    EXPECT_TRUE(Near(Forward(facing), {1, 0, 0}, 1e-5f));
    EXPECT_TRUE(Near(facing * Vector3::Up(), {0, 1, 0}, 1e-5f));
}

}  // namespace
}  // namespace engine
