// Calendar days of the daily puzzle: whole days since 1970-01-01 on the UTC calendar, so that at any
// moment every player in the world is on the same day and the same board.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace trailtown::daily {

inline constexpr int FIRST_YEAR = 2000;
inline constexpr int LAST_YEAR = 9999;

// The day of YYYY-MM-DD (a real date from FIRST_YEAR to LAST_YEAR); nullopt, with why in *error, else.
std::optional<int> ParseDate(std::string_view text, std::string* error = nullptr);
// YYYY-MM-DD.
std::string FormatDate(int day);
// The day as the stored whole number YYYYMMDD, and back (nullopt for a number naming no date).
int DateKey(int day);
std::optional<int> DayOfKey(long long key);

// Seconds since 1970-01-01 00:00 UTC; the system clock unless a test installed its own.
struct UtcClock {
    static inline std::function<std::int64_t()> now;
};
// Today's day on the UTC calendar.
int TodayUtc();

}  // namespace trailtown::daily
