// Stored time stamps: local wall-clock ticks of 100 ns since year 1, written as plain decimal digits.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace trailtown {

// Ticks of 9999-12-31 23:59:59.9999999, the last representable time.
inline constexpr std::int64_t MAX_TIME_STAMP = 3'155'378'975'999'999'999;

// The stamp as stored, clamped to 0 to MAX_TIME_STAMP.
std::string FormatTimeStamp(std::int64_t ticks);
// nullopt unless the text is decimal digits naming a time from 0 to MAX_TIME_STAMP.
std::optional<std::int64_t> ParseTimeStamp(std::string_view text);
// The stored stamp under key, whatever type it was stored as; nullopt when absent or unreadable.
std::optional<std::int64_t> ReadStoredTimeStamp(std::string_view key);

}  // namespace trailtown
