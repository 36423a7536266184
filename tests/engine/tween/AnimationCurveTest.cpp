/*
 * Checks that a keyframe curve gives the right value inside its spans, outside its keys and for
 * odd input. Each table row holds a set of keys, a time and a value worked out by hand from cubic
 * Hermite blending; a parameterised test builds a curve from the keys and evaluates it once. Keys
 * are written as time, value, arrival tangent and departure tangent. A separate test reads the
 * last key time, which depends on the keys having been sorted first.
 */
#include "engine/tween/AnimationCurve.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace engine {
namespace {

// As a tangent, infinity marks a step: the span holds its left value until the next key.
constexpr float INF = std::numeric_limits<float>::infinity();
constexpr float NaN = std::numeric_limits<float>::quiet_NaN();

struct CurveCase {
    const char* label;
    std::vector<Keyframe> keys;
    float time;
    float expected;
};

class AnimationCurveValues : public ::testing::TestWithParam<CurveCase> {};

TEST_P(AnimationCurveValues, Evaluate) {
    const CurveCase& c = GetParam();
    // The label is printed on failure, since the keys themselves would be hard to recognise.
    EXPECT_NEAR(AnimationCurve(c.keys).Evaluate(c.time), c.expected, 1e-6f) << c.label;
}

INSTANTIATE_TEST_SUITE_P(
    Curves, AnimationCurveValues,
    ::testing::Values(
        CurveCase{"matching tangents give a line", {{0, 0, 1, 1}, {1, 1, 1, 1}}, 0.3f, 0.3f},
        CurveCase{"flat tangents give smoothstep", {{0, 0, 0, 0}, {1, 1, 0, 0}}, 0.25f, 0.15625f},
        CurveCase{"span width scales the blend", {{0, 0, 0, 0}, {2, 4, 0, 0}}, 0.5f, 0.625f},
        // h10(0.5) = 0.125, times width 2 and slope 2.
        CurveCase{"tangents are per second", {{0, 0, 0, 2}, {2, 0, 0, 0}}, 1, 0.5f},
        CurveCase{"arrival tangent", {{0, 0, 0, 0}, {2, 0, 2, 0}}, 1, -0.5f},
        CurveCase{"the right span of three", {{0, 0, 0, 0}, {1, 1, 0, 0}, {3, 5, 0, 0}}, 2, 3},
        CurveCase{"before the first key holds it", {{1, 2, 5, 5}, {2, 3, 5, 5}}, -4, 2},
        CurveCase{"after the last key holds it", {{1, 2, 5, 5}, {2, 3, 5, 5}}, 7, 3},
        CurveCase{"keys are sorted", {{1, 1, 0, 0}, {0, 0, 0, 0}}, 0.25f, 0.15625f},
        CurveCase{"a key with NaN time is dropped", {{0, 0, 1, 1}, {NaN, 9, 0, 0}, {1, 1, 1, 1}}, 0.5f, 0.5f},
        CurveCase{"infinite out tangent steps", {{0, 2, 0, INF}, {1, 5, 0, 0}}, 0.9f, 2},
        CurveCase{"infinite in tangent steps", {{0, 2, 0, 0}, {1, 5, -INF, 0}}, 0.9f, 2},
        CurveCase{"single key is constant", {{3, 7, 1, 1}}, 0, 7},
        CurveCase{"empty curve is zero", {}, 0.5f, 0},
        CurveCase{"NaN time is the first value", {{0, 4, 0, 0}, {1, 8, 0, 0}}, NaN, 4}));

TEST(AnimationCurve, LastKeyTimeFollowsSorting) {
    // The keys are given in reverse, so taking the last one as passed in would return 0.5.
    EXPECT_EQ(AnimationCurve({{2, 0, 0, 0}, {0.5f, 0, 0, 0}}).LastKeyTime(), 2.0f);
    // An empty curve reports 0 rather than reading a key that is not there.
    EXPECT_EQ(AnimationCurve{}.LastKeyTime(), 0.0f);
}

}  // namespace
}  // namespace engine
