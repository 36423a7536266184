// A signed duration in ticks of 100 ns, with the runtime's component, total and text rules.
// Where that runtime throws (overflow, NaN), this saturates or returns zero instead; see each function.
#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class TimeSpan {
public:
    static constexpr std::int64_t TICKS_PER_MILLISECOND = 10'000;
    static constexpr std::int64_t TICKS_PER_SECOND = 1'000 * TICKS_PER_MILLISECOND;
    static constexpr std::int64_t TICKS_PER_MINUTE = 60 * TICKS_PER_SECOND;
    static constexpr std::int64_t TICKS_PER_HOUR = 60 * TICKS_PER_MINUTE;
    static constexpr std::int64_t TICKS_PER_DAY = 24 * TICKS_PER_HOUR;
    static const TimeSpan ZERO;
    static const TimeSpan MAX_VALUE;
    static const TimeSpan MIN_VALUE;

    constexpr TimeSpan() = default;
    constexpr explicit TimeSpan(std::int64_t ticks) : ticks_(ticks) {}
    // Out-of-range totals saturate to MAX_VALUE / MIN_VALUE.
    TimeSpan(int hours, int minutes, int seconds);
    TimeSpan(int days, int hours, int minutes, int seconds, int milliseconds = 0);

    static constexpr TimeSpan FromTicks(std::int64_t ticks) { return TimeSpan(ticks); }
    // These round to whole milliseconds, half away from zero: FromSeconds(0.0004) is zero.
    // NaN gives ZERO; values beyond the range saturate.
    static TimeSpan FromDays(double days);
    static TimeSpan FromHours(double hours);
    static TimeSpan FromMinutes(double minutes);
    static TimeSpan FromSeconds(double seconds);
    static TimeSpan FromMilliseconds(double milliseconds);

    constexpr std::int64_t Ticks() const { return ticks_; }
    // Components truncate toward zero and carry the sign: -90 min has Hours() -1 and Minutes() -30.
    constexpr int Days() const { return static_cast<int>(ticks_ / TICKS_PER_DAY); }
    constexpr int Hours() const { return static_cast<int>(ticks_ / TICKS_PER_HOUR % 24); }
    constexpr int Minutes() const { return static_cast<int>(ticks_ / TICKS_PER_MINUTE % 60); }
    constexpr int Seconds() const { return static_cast<int>(ticks_ / TICKS_PER_SECOND % 60); }
    constexpr int Milliseconds() const { return static_cast<int>(ticks_ / TICKS_PER_MILLISECOND % 1000); }

    double TotalDays() const;
    double TotalHours() const;
    double TotalMinutes() const;
    double TotalSeconds() const;
    double TotalMilliseconds() const;

    // Arithmetic saturates at MAX_VALUE / MIN_VALUE instead of overflowing.
    TimeSpan Duration() const;
    TimeSpan operator-() const;
    TimeSpan& operator+=(TimeSpan other);
    TimeSpan& operator-=(TimeSpan other);
    friend TimeSpan operator+(TimeSpan a, TimeSpan b) { return a += b; }
    friend TimeSpan operator-(TimeSpan a, TimeSpan b) { return a -= b; }
    constexpr auto operator<=>(const TimeSpan&) const = default;

    // [-][d.]hh:mm:ss[.fffffff], e.g. "1.02:03:04", "-00:01:30", "00:00:00.5000000".
    std::string ToString() const;
    // "" / "c" / "t" / "T": as ToString(). "g": [-][d:]h:mm:ss[.FFFFFFF]. "G": [-]d:hh:mm:ss.fffffff.
    // Otherwise custom: d..dddddddd, h, hh, m, mm, s, ss, f..fffffff (truncated fraction),
    // F..FFFFFFF (trailing zeros dropped), 'quoted' or "quoted" text, \x for one character, %x for a
    // lone specifier. Components are not totals ("mm" of 75 min is "15", "hh" drops days) and no sign
    // is printed. Any other character, such as an unescaped ':', makes the format invalid: nullopt.
    std::optional<std::string> TryToString(std::string_view format) const;

private:
    std::int64_t ticks_ = 0;
};

inline constexpr TimeSpan TimeSpan::ZERO{0};
inline constexpr TimeSpan TimeSpan::MAX_VALUE{INT64_MAX};
inline constexpr TimeSpan TimeSpan::MIN_VALUE{INT64_MIN};

}  // namespace engine
