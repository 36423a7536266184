/*
 * Turns a stored preference of whatever type into one number, so that callers can compare it
 * without knowing how it was saved.
 */
#include "game/sound/StoredSwitch.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/text/Parse.h"

namespace trailtown {

using engine::PlayerPrefs;
using engine::PrefType;

float ReadStoredSwitch(std::string_view key) {
    switch (PlayerPrefs::GetType(key)) {
        case PrefType::None:
            return 0;
        case PrefType::Float:
            return PlayerPrefs::GetFloat(key);
        case PrefType::Int:
            return static_cast<float>(PlayerPrefs::GetInt(key));
        default:
            break;
    }
    // Text is parsed as a number, so "1" reads as 1 and "yes" is logged and reads as 0.
    auto raw = PlayerPrefs::GetRaw(key);
    auto value = raw ? engine::ParseDouble(*raw) : std::nullopt;
    if (value) return static_cast<float>(*value);
    engine::Log::Warning("Stored '" + std::string(key) + "' is not a number (" + raw.value_or("") +
                         "); it counts as off");
    return 0;
}

}  // namespace trailtown
