/*
 * Writing and reading share one range, so what FormatTimeStamp produces is accepted by
 * ParseTimeStamp: -5 is written as "0" and reads back as 0.
 */
#include "game/flow/TimeStamp.h"

#include <algorithm>
#include <cctype>

#include "engine/prefs/PlayerPrefs.h"
#include "engine/text/Parse.h"

namespace trailtown {

std::string FormatTimeStamp(std::int64_t ticks) {
    return std::to_string(std::clamp<std::int64_t>(ticks, 0, MAX_TIME_STAMP));
}

std::optional<std::int64_t> ParseTimeStamp(std::string_view text) {
    // Checking the digits first refuses signs, spaces and empty text, whatever ParseLong itself
    // accepts. The unsigned char keeps isdigit defined for bytes above 127.
    if (text.empty() ||
        !std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c); }))
        return std::nullopt;
    auto value = engine::ParseLong(text);
    if (!value || *value < 0 || *value > MAX_TIME_STAMP) return std::nullopt;
    return static_cast<std::int64_t>(*value);
}

std::optional<std::int64_t> ReadStoredTimeStamp(std::string_view key) {
    // An int-typed row holds the digits too (GetRaw gives them back in decimal).
    auto raw = engine::PlayerPrefs::GetRaw(key);
    if (!raw) return std::nullopt;
    return ParseTimeStamp(*raw);
}

}  // namespace trailtown
