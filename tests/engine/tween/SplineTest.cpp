/*
 * Checks the spline that a walk follows through drawn points. Its first and last entries only
 * steer the curve, so movement runs from the second entry to the last but one, and WalkArray adds
 * those outer entries by repeating the end points. Fractions count travelled distance, and
 * DirectionAt gives a unit vector along the curve, or zero when there is nothing to travel. The
 * remaining tests cover arrays with too few usable entries, NaN entries and a NaN fraction.
 */
#include "engine/tween/Spline.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "tests/engine/tween/TweenTestSupport.h"

namespace engine {
namespace {

using test::MeasuredLength;
using test::Near;

constexpr float NaN = std::numeric_limits<float>::quiet_NaN();

// The array a walk builds from drawn points: the first and last repeated as end controls.
std::vector<Vector3> WalkArray(const std::vector<Vector3>& drawn) {
    // The drawn points must not be empty, since front() and back() need an element. The result is
    // two entries longer than the input.
    std::vector<Vector3> points{drawn.front()};
    points.insert(points.end(), drawn.begin(), drawn.end());
    points.push_back(drawn.back());
    return points;
}

// The height is 0.5 throughout, which the height test relies on, while the spacing and the turns
// are uneven.
const std::vector<Vector3> ZIGZAG{{0, 0.5f, 0},    {1.3f, 0.5f, 0.4f}, {1.9f, 0.5f, 2.2f},
                                  {4, 0.5f, 2.5f}, {4.1f, 0.5f, 6},    {0.7f, 0.5f, 7.3f}};

class SplineEnds : public ::testing::TestWithParam<std::vector<Vector3>> {};

TEST_P(SplineEnds, StartOnTheFirstAndEndExactlyOnTheLastMovementPoint) {
    const std::vector<Vector3>& drawn = GetParam();
    Spline spline(WalkArray(drawn));
    EXPECT_EQ(spline.StartPoint(), drawn.front());
    EXPECT_EQ(spline.EndPoint(), drawn.back());
    EXPECT_EQ(spline.PointAt(0), drawn.front());
    EXPECT_EQ(spline.PointAt(1), drawn.back());
    // A fraction past 1 stays on the last movement point and does not run on towards the end
    // control.
    EXPECT_EQ(spline.PointAt(1.5f), drawn.back());
}

// Covers the shortest route that can move, with two drawn points, then a flat one with many turns,
// and one that changes height.
INSTANTIATE_TEST_SUITE_P(
    Shapes, SplineEnds,
    ::testing::Values(std::vector<Vector3>{{0.1f, 0.5f, 0.3f}, {7.7f, 0.5f, -2.9f}}, ZIGZAG,
                      std::vector<Vector3>{{0, 0, 0}, {3, 1.7f, 0}, {3, 4, 3.3f}, {-1, 2.2f, 3.3f}}));

TEST(Spline, EndControlsAreSteeringOnly) {
    // Different outer entries, same movement points: same ends, different shape on the way.
    std::vector<Vector3> a{{-5, 0, 0}, {0, 0, 0}, {4, 0, 0}, {4, 0, 4}, {9, 0, 4}};
    std::vector<Vector3> b{{0, 0, -5}, {0, 0, 0}, {4, 0, 0}, {4, 0, 4}, {4, 0, 9}};
    Spline sa(a), sb(b);
    EXPECT_EQ(sa.PointAt(0), sb.PointAt(0));
    EXPECT_EQ(sa.PointAt(1), sb.PointAt(1));
    // One fraction near the start is enough, as there the first control still bends the curve: a
    // comes in along X and b along Z.
    EXPECT_GT(Vector3::Distance(sa.PointAt(0.1f), sb.PointAt(0.1f)), 0.05f);
}

TEST(Spline, PassesThroughEveryMovementPoint) {
    Spline spline(WalkArray(ZIGZAG));
    for (Vector3 point : ZIGZAG) {
        float closest = 1e9f;
        for (int i = 0; i <= 4000; ++i) {
            // On a curve of roughly 13 units the 4001 samples lie about 0.003 apart, so a point
            // that is on the curve is found well within 0.01.
            closest = std::min(closest, Vector3::Distance(spline.PointAt(i / 4000.0f), point));
        }
        EXPECT_LT(closest, 0.01f);
    }
}

TEST(Spline, KeepsTheHeightItWasGiven) {
    Spline spline(WalkArray(ZIGZAG));
    for (int i = 0; i <= 200; ++i) {
        float f = i / 200.0f;
        EXPECT_FLOAT_EQ(spline.PointAt(f).y, 0.5f) << f;
        // A flat route must give a flat direction, otherwise a walker facing along it would tilt.
        EXPECT_NEAR(spline.DirectionAt(f).y, 0.0f, 1e-6f) << f;
    }
}

TEST(Spline, EqualFractionsCoverEqualLengths) {
    // Uneven spacing: a uniform split of the curve parameter would be far off.
    std::vector<Vector3> drawn{{0, 0, 0}, {0.5f, 0, 0}, {1, 0, 0.2f}, {8, 0, 1}, {9, 0, 6}};
    Spline spline(WalkArray(drawn));
    // Measures through PointAt with distance fractions, so equal steps of f should themselves give
    // equal lengths.
    auto at = [&](float f) { return spline.PointAt(f); };
    float total = MeasuredLength(at, 0, 1, 20000);
    EXPECT_NEAR(spline.Length(), total, total * 0.003f);
    for (int i = 0; i < 10; ++i) {
        // The tolerance is a share of the whole length: 0.002 of the total is two per cent of one
        // tenth.
        EXPECT_NEAR(MeasuredLength(at, i / 10.0f, (i + 1) / 10.0f, 2000), total / 10, total * 0.002f) << i;
    }
}

TEST(Spline, DirectionFollowsTheCurve) {
    Spline spline(WalkArray(ZIGZAG));
    constexpr float H = 1e-3f;
    // The fractions keep at least H away from both ends, so neither of the two points around f is
    // clamped and the chord stays centred on f.
    for (float f : {0.05f, 0.3f, 0.5f, 0.72f, 0.95f}) {
        Vector3 chord = (spline.PointAt(f + H) - spline.PointAt(f - H)).Normalized();
        EXPECT_TRUE(Near(spline.DirectionAt(f), chord, 1e-2f)) << f;
    }
    // At the start the repeated end control leaves the tangent pointing at the next point.
    EXPECT_TRUE(Near(spline.DirectionAt(0), (ZIGZAG[1] - ZIGZAG[0]).Normalized(), 1e-5f));
    // Here only the length is checked: the last point must still give a unit direction and not a
    // zero one.
    EXPECT_NEAR(spline.DirectionAt(1).Magnitude(), 1.0f, 1e-5f);
}

TEST(Spline, StraightLineFacesAlongIt) {
    Spline spline(WalkArray({{0, 0, 0}, {3, 0, 0}, {6, 0, 0}}));
    for (float f : {0.0f, 0.4f, 1.0f}) {
        EXPECT_TRUE(Near(spline.DirectionAt(f), {1, 0, 0}, 1e-5f)) << f;
        // Because fractions go by distance, x is 6f even though the repeated end controls make the
        // raw curve speed uneven. The tolerance is wider than for the direction to allow for the
        // sampled length.
        EXPECT_TRUE(Near(spline.PointAt(f), {6 * f, 0, 0}, 1e-3f)) << f;
    }
}

struct ShortCase {
    const char* label;
    std::vector<Vector3> points;
    Vector3 stays;
};

class SplineTooShort : public ::testing::TestWithParam<ShortCase> {};

TEST_P(SplineTooShort, StaysPutWithoutNaN) {
    const ShortCase& c = GetParam();
    SCOPED_TRACE(c.label);
    Spline spline(c.points);
    EXPECT_EQ(spline.Length(), 0.0f);
    for (float f : {0.0f, 0.5f, 1.0f, NaN}) {
        EXPECT_EQ(spline.PointAt(f), c.stays) << f;
        // The zero vector means that there is no direction, so a caller must not use it as a
        // heading without checking.
        EXPECT_EQ(spline.DirectionAt(f), Vector3(0, 0, 0)) << f;
    }
}

// Two different points, so the expected value shows which entry was kept.
const Vector3 A{1, 0.5f, 2}, B{4, 0.5f, 6};

// The curve needs four entries: two controls and two movement points. With fewer it stays on the
// second entry, where movement would begin, or on the only one there is. Five equal entries are
// enough in number but have no length. In the last case removing the NaN leaves A, B, B, whose
// second entry is B.
INSTANTIATE_TEST_SUITE_P(BadInput, SplineTooShort,
                         ::testing::Values(ShortCase{"empty", {}, {0, 0, 0}}, ShortCase{"one entry", {A}, A},
                                           ShortCase{"two entries", {A, B}, B},
                                           ShortCase{"single drawn point", {A, A, A}, A},
                                           ShortCase{"all one point", {A, A, A, A, A}, A},
                                           ShortCase{"NaN leaves too few", {A, {NaN, 0, 0}, B, B}, B}));

TEST(Spline, NonFiniteEntriesAreLeftOut) {
    std::vector<Vector3> clean = WalkArray(ZIGZAG);
    std::vector<Vector3> dirty = clean;
    // The bad entry goes in among the movement points, not at an end, so it would spoil the curve
    // itself if it stayed. Leaving it out has to restore the clean array of eight entries.
    dirty.insert(dirty.begin() + 3, Vector3{NaN, 1, 1});
    Spline a(clean), b(dirty);
    EXPECT_EQ(b.Points().size(), clean.size());
    for (float f : {0.0f, 0.37f, 1.0f}) {
        EXPECT_EQ(a.PointAt(f), b.PointAt(f)) << f;
    }
}

TEST(Spline, NaNFractionIsTheStart) {
    Spline spline(WalkArray(ZIGZAG));
    // NaN compares false with everything, so it needs handling of its own besides the limits at 0
    // and 1.
    EXPECT_EQ(spline.PointAt(NaN), ZIGZAG.front());
}

}  // namespace
}  // namespace engine
