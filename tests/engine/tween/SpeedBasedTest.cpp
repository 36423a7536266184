/*
 * Checks the duration worked out from a distance and a speed, including input for which no
 * sensible duration exists.
 */
#include "engine/tween/SpeedBased.h"

#include <gtest/gtest.h>

#include <limits>

namespace engine {
namespace {

constexpr float NaN = std::numeric_limits<float>::quiet_NaN();
constexpr float INF = std::numeric_limits<float>::infinity();

struct DurationCase {
    float distance, speed, expected;
};

class SpeedBasedDurations : public ::testing::TestWithParam<DurationCase> {};

TEST_P(SpeedBasedDurations, AreDistanceOverSpeed) {
    const DurationCase& c = GetParam();
    // A NaN result fails this comparison, so the cases with bad input also show that no NaN gets
    // out.
    EXPECT_FLOAT_EQ(SpeedBasedDuration(c.distance, c.speed), c.expected);
}

// 3 / 12 gives 0.25. Plain division would turn speed 0 into an infinite duration, which would not
// finish, and speed -2 into -5; both must give 0 instead.
INSTANTIATE_TEST_SUITE_P(Cases, SpeedBasedDurations,
                         ::testing::Values(DurationCase{10, 2, 5}, DurationCase{3, 12, 0.25f},
                                           DurationCase{0, 5, 0},
                                           // Safe results: completes at once.
                                           DurationCase{10, 0, 0}, DurationCase{10, -2, 0},
                                           DurationCase{10, NaN, 0}, DurationCase{10, INF, 0},
                                           DurationCase{NaN, 2, 0}, DurationCase{-4, 2, 0},
                                           DurationCase{INF, 2, 0}));

}  // namespace
}  // namespace engine
