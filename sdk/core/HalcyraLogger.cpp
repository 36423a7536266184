/*
 * Turns each log call into one tagged line on an engine log channel. The public methods hand their
 * level, channel and tag to Write, which asks IsWritten first, so a filtered message costs a
 * settings lookup but builds no string.
 */
#include "sdk/core/HalcyraLogger.h"

#include <string>

#include "engine/core/Log.h"
#include "sdk/core/HalcyraSettings.h"

namespace Brisko {
namespace {

void Write(LogLevel level, engine::LogType channel, std::string_view tag, std::string_view message) {
    if (!HalcyraLogger::IsWritten(level)) return;
    std::string line;
    line.reserve(HalcyraLogger::HALCYRA_TAG.size() + tag.size() + 1 + message.size());
    line.append(HalcyraLogger::HALCYRA_TAG).append(tag).append(" ").append(message);
    engine::Log::Write(channel, line);
}

}  // namespace

bool HalcyraLogger::IsWritten(LogLevel level) {
    // A setting of None would otherwise compare equal to a None line and let it through.
    if (level == LogLevel::None) return false;
    // Relies on LogLevel values growing with detail.
    return static_cast<std::int32_t>(HalcyraSettings::GetLogLevel()) >= static_cast<std::int32_t>(level);
}

void HalcyraLogger::Error(std::string_view message) {
    Write(LogLevel::Error, engine::LogType::Error, ERROR_TAG, message);
}

void HalcyraLogger::Warn(std::string_view message) {
    Write(LogLevel::Warning, engine::LogType::Warning, WARN_TAG, message);
}

void HalcyraLogger::Info(std::string_view message) {
    Write(LogLevel::Info, engine::LogType::Log, INFO_TAG, message);
}

void HalcyraLogger::Debug(std::string_view message) {
    Write(LogLevel::Debug, engine::LogType::Log, DEBUG_TAG, message);
}

}  // namespace Brisko
