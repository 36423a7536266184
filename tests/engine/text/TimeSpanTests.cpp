// TimeSpan values: construction and its millisecond rounding, components, totals, arithmetic.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>

#include "engine/text/TimeSpan.h"

namespace engine {
namespace {

// A millisecond is 10,000 ticks, which lets the expected values below be written in milliseconds.
constexpr std::int64_t MS = TimeSpan::TICKS_PER_MILLISECOND;

TEST(TimeSpan, FromUnitsRoundsToWholeMilliseconds) {
    struct Case {
        TimeSpan span;
        std::int64_t ticks;
    };
    // Fractional units round to the nearest millisecond with halves away from zero: 0.0005 s is
    // half a millisecond and becomes 1 ms, and its negative -1 ms. FromTicks keeps its exact
    // count. NaN gives zero, and values out of range stop at the 64-bit limits, even from int
    // arguments: INT_MAX hours is about 7.7e19 ticks, past the 9.2e18 maximum.
    const Case cases[] = {
        {TimeSpan::FromSeconds(599.9), 599'900 * MS},
        {TimeSpan::FromSeconds(0.0004), 0},
        {TimeSpan::FromSeconds(0.0005), MS},
        {TimeSpan::FromSeconds(-0.0005), -MS},
        {TimeSpan::FromSeconds(1.0 / 3.0), 333 * MS},
        {TimeSpan::FromMilliseconds(1.5), 2 * MS},
        {TimeSpan::FromMinutes(1.5), 90'000 * MS},
        {TimeSpan::FromHours(-2), -2 * TimeSpan::TICKS_PER_HOUR},
        {TimeSpan::FromDays(0.5), 12 * TimeSpan::TICKS_PER_HOUR},
        {TimeSpan::FromTicks(12345), 12345},
        {TimeSpan(1, 2, 3), 3723 * TimeSpan::TICKS_PER_SECOND},
        {TimeSpan(1, 0, 0, 1, 250), TimeSpan::TICKS_PER_DAY + 1250 * MS},
        {TimeSpan::FromSeconds(std::nan("")), 0},
        {TimeSpan::FromSeconds(1e300), INT64_MAX},
        {TimeSpan::FromDays(-1e300), INT64_MIN},
        {TimeSpan(INT_MAX, 0, 0), INT64_MAX},
        {TimeSpan(-INT_MAX, 0, 0, 0), INT64_MIN},
    };
    // The row index is printed because the two tick counts alone do not show which case failed.
    for (std::size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(cases[i].span.Ticks(), cases[i].ticks) << i;
}

TEST(TimeSpan, ComponentsTruncateAndKeepTheSign) {
    struct Case {
        TimeSpan span;
        int days, hours, minutes, seconds, milliseconds;
    };
    // A negative span has its sign on each non-zero part, so -90 minutes is -1 hour and -30
    // minutes, not -2 and +30. One tick short of three days must stay at 2 days and 999 ms rather
    // than round up.
    const Case cases[] = {
        {TimeSpan(1, 2, 3, 4, 5), 1, 2, 3, 4, 5},
        {TimeSpan::FromMinutes(75), 0, 1, 15, 0, 0},
        {TimeSpan::FromMinutes(-90), 0, -1, -30, 0, 0},
        {TimeSpan::FromTicks(3 * TimeSpan::TICKS_PER_DAY - 1), 2, 23, 59, 59, 999},
    };
    for (const Case& c : cases) {
        // Adds the span's text to a failure in the five checks that follow.
        SCOPED_TRACE(c.span.ToString());
        EXPECT_EQ(c.span.Days(), c.days);
        EXPECT_EQ(c.span.Hours(), c.hours);
        EXPECT_EQ(c.span.Minutes(), c.minutes);
        EXPECT_EQ(c.span.Seconds(), c.seconds);
        EXPECT_EQ(c.span.Milliseconds(), c.milliseconds);
    }
}

TEST(TimeSpan, TotalsAreFractional) {
    const TimeSpan span = TimeSpan::FromMinutes(90);
    // 90 minutes out of 1440 in a day is 0.0625.
    EXPECT_DOUBLE_EQ(span.TotalDays(), 0.0625);
    EXPECT_DOUBLE_EQ(span.TotalHours(), 1.5);
    EXPECT_DOUBLE_EQ(span.TotalMinutes(), 90.0);
    EXPECT_DOUBLE_EQ(span.TotalSeconds(), 5400.0);
    EXPECT_DOUBLE_EQ(span.TotalMilliseconds(), 5'400'000.0);
    // Five ticks are less than a millisecond, so an integer division would give 0 here instead of
    // -0.0005.
    EXPECT_DOUBLE_EQ(TimeSpan::FromTicks(-5).TotalMilliseconds(), -0.0005);
}

TEST(TimeSpan, ArithmeticSaturates) {
    const TimeSpan a = TimeSpan::FromSeconds(90);
    const TimeSpan b = TimeSpan::FromSeconds(30);
    EXPECT_EQ(a + b, TimeSpan::FromMinutes(2));
    EXPECT_EQ(b - a, TimeSpan::FromMinutes(-1));
    EXPECT_EQ(-a, TimeSpan::FromSeconds(-90));
    EXPECT_EQ((-a).Duration(), a);
    TimeSpan c = a;
    // 90 + 30 - 20 = 100 seconds, which shows that the compound operators change c in place.
    c += b;
    c -= TimeSpan::FromSeconds(20);
    EXPECT_EQ(c, TimeSpan::FromSeconds(100));

    // One tick past either limit is the smallest possible overflow; the result must stay at the
    // limit and not wrap to the other end.
    const TimeSpan tick = TimeSpan::FromTicks(1);
    EXPECT_EQ(TimeSpan::MAX_VALUE + tick, TimeSpan::MAX_VALUE);
    EXPECT_EQ(TimeSpan::MIN_VALUE - tick, TimeSpan::MIN_VALUE);
    EXPECT_EQ(TimeSpan::MIN_VALUE + (-tick), TimeSpan::MIN_VALUE);
    // The magnitude of MIN_VALUE is one more than the largest 64-bit value, so negation and
    // Duration both settle for MAX_VALUE, one tick short.
    EXPECT_EQ(-TimeSpan::MIN_VALUE, TimeSpan::MAX_VALUE);
    EXPECT_EQ(TimeSpan::MIN_VALUE.Duration(), TimeSpan::MAX_VALUE);
}

TEST(TimeSpan, Compares) {
    EXPECT_LT(TimeSpan::FromSeconds(-1), TimeSpan::ZERO);
    EXPECT_GT(TimeSpan::FromMinutes(1), TimeSpan::FromSeconds(59));
    // Equality depends on the tick count, not on the unit a span was built from: both sides are
    // 600,000,000 ticks.
    EXPECT_EQ(TimeSpan::FromMinutes(1), TimeSpan::FromSeconds(60));
    EXPECT_NE(TimeSpan::FromTicks(1), TimeSpan::ZERO);
}

}  // namespace
}  // namespace engine
