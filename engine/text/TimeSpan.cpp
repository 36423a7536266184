/*
 * Builds time spans from units, converts them to fractional totals and does arithmetic on them,
 * all over one signed 64-bit tick count. Constructors and the From functions go through whole
 * milliseconds before they become ticks. Results outside the range stop at the largest or smallest
 * value instead of wrapping, in construction as well as in negation, addition and subtraction.
 */
#include "engine/text/TimeSpan.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Division truncates towards zero, so any count within these two limits can be multiplied back
// into ticks without overflow.
constexpr std::int64_t MAX_MILLISECONDS = INT64_MAX / TimeSpan::TICKS_PER_MILLISECOND;
constexpr std::int64_t MIN_MILLISECONDS = INT64_MIN / TimeSpan::TICKS_PER_MILLISECOND;
// Totals multiply by these reciprocals, as the runtime does, so they match it to the last bit.
constexpr double DAYS_PER_TICK = 1.0 / TimeSpan::TICKS_PER_DAY;
constexpr double HOURS_PER_TICK = 1.0 / TimeSpan::TICKS_PER_HOUR;
constexpr double MINUTES_PER_TICK = 1.0 / TimeSpan::TICKS_PER_MINUTE;
constexpr double SECONDS_PER_TICK = 1.0 / TimeSpan::TICKS_PER_SECOND;
constexpr double MILLISECONDS_PER_TICK = 1.0 / TimeSpan::TICKS_PER_MILLISECOND;

TimeSpan FromWholeMilliseconds(std::int64_t milliseconds) {
    if (milliseconds > MAX_MILLISECONDS) return TimeSpan::MAX_VALUE;
    if (milliseconds < MIN_MILLISECONDS) return TimeSpan::MIN_VALUE;
    return TimeSpan(milliseconds * TimeSpan::TICKS_PER_MILLISECOND);
}

TimeSpan Interval(double value, double millisecondsPerUnit) {
    if (std::isnan(value)) return TimeSpan::ZERO;
    const double milliseconds = value * millisecondsPerUnit + (value >= 0 ? 0.5 : -0.5);
    // The limits must be tested before the cast, because converting a double outside the int64
    // range is undefined. Infinities end here too.
    if (milliseconds > static_cast<double>(MAX_MILLISECONDS)) return TimeSpan::MAX_VALUE;
    if (milliseconds < static_cast<double>(MIN_MILLISECONDS)) return TimeSpan::MIN_VALUE;
    return TimeSpan(static_cast<std::int64_t>(milliseconds) * TimeSpan::TICKS_PER_MILLISECOND);
}

}  // namespace

TimeSpan::TimeSpan(int hours, int minutes, int seconds) : TimeSpan(0, hours, minutes, seconds, 0) {}

// Parts may be negative or exceed their usual range, as they are simply summed: 90 minutes equals
// 1 hour 30. Each is widened before multiplying, since 24,856 days in seconds already overflow a
// 32-bit int.
TimeSpan::TimeSpan(int days, int hours, int minutes, int seconds, int milliseconds) {
    // Cannot overflow: |days| * 86400 * 1000 stays below 2^63.
    const std::int64_t totalSeconds = static_cast<std::int64_t>(days) * 86400 +
                                      static_cast<std::int64_t>(hours) * 3600 +
                                      static_cast<std::int64_t>(minutes) * 60 + seconds;
    ticks_ = FromWholeMilliseconds(totalSeconds * 1000 + milliseconds).ticks_;
}

TimeSpan TimeSpan::FromDays(double days) {
    return Interval(days, 86'400'000.0);
}
TimeSpan TimeSpan::FromHours(double hours) {
    return Interval(hours, 3'600'000.0);
}
TimeSpan TimeSpan::FromMinutes(double minutes) {
    return Interval(minutes, 60'000.0);
}
TimeSpan TimeSpan::FromSeconds(double seconds) {
    return Interval(seconds, 1'000.0);
}
TimeSpan TimeSpan::FromMilliseconds(double milliseconds) {
    return Interval(milliseconds, 1.0);
}

double TimeSpan::TotalDays() const {
    return static_cast<double>(ticks_) * DAYS_PER_TICK;
}
double TimeSpan::TotalHours() const {
    return static_cast<double>(ticks_) * HOURS_PER_TICK;
}
double TimeSpan::TotalMinutes() const {
    return static_cast<double>(ticks_) * MINUTES_PER_TICK;
}
double TimeSpan::TotalSeconds() const {
    return static_cast<double>(ticks_) * SECONDS_PER_TICK;
}
double TimeSpan::TotalMilliseconds() const {
    const double milliseconds = static_cast<double>(ticks_) * MILLISECONDS_PER_TICK;
    // The limits are cut to whole milliseconds, so a span at either end of the range can come out
    // a fraction beyond them and is pulled back.
    return std::clamp(milliseconds, static_cast<double>(MIN_MILLISECONDS),
                      static_cast<double>(MAX_MILLISECONDS));
}

// The smallest value has no exact positive counterpart; the negation gives MAX_VALUE for it.
TimeSpan TimeSpan::Duration() const {
    return ticks_ < 0 ? -*this : *this;
}

TimeSpan TimeSpan::operator-() const {
    return ticks_ == INT64_MIN ? MAX_VALUE : TimeSpan(-ticks_);
}

TimeSpan& TimeSpan::operator+=(TimeSpan other) {
    // The builtin stores the wrapped sum in ticks_ even when it reports overflow, so the direction
    // has to come from other. Addition overflows only when both signs agree, which makes other's
    // sign sufficient. As other is a copy, adding a span to itself works too.
    if (__builtin_add_overflow(ticks_, other.ticks_, &ticks_))
        ticks_ = other.ticks_ > 0 ? INT64_MAX : INT64_MIN;
    return *this;
}

TimeSpan& TimeSpan::operator-=(TimeSpan other) {
    // Subtraction overflows only when the signs differ, so taking away a negative span can only
    // pass the upper end.
    if (__builtin_sub_overflow(ticks_, other.ticks_, &ticks_))
        ticks_ = other.ticks_ < 0 ? INT64_MAX : INT64_MIN;
    return *this;
}

}  // namespace engine
