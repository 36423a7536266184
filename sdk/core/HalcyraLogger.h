/// \file
/// The SDK's log lines: "[HALCYRA]" + level tag + " " + message, filtered by the settings' log level.
/// The level is read from HalcyraSettings at every call. Safe to call from any thread.
#pragma once

#include <concepts>
#include <exception>
#include <sstream>
#include <string_view>

#include "sdk/core/LogLevel.h"

namespace Brisko {

class HalcyraLogger {
public:
    static constexpr std::string_view HALCYRA_TAG = "[HALCYRA]";
    static constexpr std::string_view ERROR_TAG = "[ERROR]";
    static constexpr std::string_view WARN_TAG = "[WARN]";
    static constexpr std::string_view INFO_TAG = "[INFO]";
    static constexpr std::string_view DEBUG_TAG = "[DEBUG]";

    static void Error(std::string_view message);
    static void Error(const std::exception& failure) { Error(std::string_view(failure.what())); }
    /// Any other object, in its stream text form.
    template <typename T>
    requires(!std::convertible_to<const T&, std::string_view> &&
             !std::derived_from<T, std::exception>) static void Error(const T& object) {
        if (!IsWritten(LogLevel::Error)) return;
        std::ostringstream text;
        text << object;
        Error(std::string_view(text.str()));
    }
    static void Warn(std::string_view message);
    static void Info(std::string_view message);
    static void Debug(std::string_view message);

    /// Whether a line of this level is written at the current level.
    static bool IsWritten(LogLevel level);
};

}  // namespace Brisko
