/// \file
/// Verbosity of the SDK's log lines.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Brisko {

enum class LogLevel : std::int32_t { None = 0, Error = 1, Warning = 2, Info = 3, Debug = 4 };

/// "None", "Error", "Warning", "Info" or "Debug"; an undefined value gives its number.
std::string LogLevelName(LogLevel level);
std::optional<LogLevel> ParseLogLevel(std::string_view name);

}  // namespace Brisko
