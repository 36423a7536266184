/*
 * Converts log levels to text and back through one shared table, so the two directions cannot
 * disagree on a name.
 */
#include "sdk/core/LogLevel.h"

#include <array>
#include <utility>

namespace Brisko {
namespace {

constexpr std::array<std::pair<LogLevel, std::string_view>, 5> NAMES{{
    {LogLevel::None, "None"},
    {LogLevel::Error, "Error"},
    {LogLevel::Warning, "Warning"},
    {LogLevel::Info, "Info"},
    {LogLevel::Debug, "Debug"},
}};

}  // namespace

std::string LogLevelName(LogLevel level) {
    for (const auto& [value, name] : NAMES)
        if (value == level) return std::string(name);
    return std::to_string(static_cast<std::int32_t>(level));
}

// The match is exact, including case: "Debug" gives LogLevel::Debug, but "debug" and "4" give no
// value.
std::optional<LogLevel> ParseLogLevel(std::string_view name) {
    for (const auto& [value, text] : NAMES)
        if (text == name) return value;
    return std::nullopt;
}

}  // namespace Brisko
