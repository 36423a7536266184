/*
 * Takes an int-typed value directly and puts other types through their raw text as a double, so
 * one reader copes with both.
 */
#include "game/flow/StoredInt.h"

#include <climits>
#include <cmath>

#include "engine/prefs/PlayerPrefs.h"
#include "engine/text/Parse.h"

namespace trailtown {

using engine::PlayerPrefs;
using engine::PrefType;

std::optional<int> ReadStoredInt(std::string_view key) {
    PrefType type = PlayerPrefs::GetType(key);
    if (type == PrefType::None) return std::nullopt;
    if (type == PrefType::Int) return PlayerPrefs::GetInt(key);
    auto raw = PlayerPrefs::GetRaw(key);
    if (!raw) return std::nullopt;
    auto value = engine::ParseDouble(*raw);
    if (!value || std::isnan(*value) || *value != std::floor(*value)) return std::nullopt;
    // Clamping comes before the cast, which is undefined for a double outside int: 3000000000
    // gives INT_MAX, while 12.5 was already refused.
    if (*value >= static_cast<double>(INT_MAX)) return INT_MAX;
    if (*value <= static_cast<double>(INT_MIN)) return INT_MIN;
    return static_cast<int>(*value);
}

}  // namespace trailtown
