// Reading an integer that may have been stored oddly (as text, as a float, beyond 32 bits).
#pragma once

#include <optional>
#include <string_view>

namespace trailtown {

// The stored whole number under key, clamped to the int range; nullopt when absent or not a number.
std::optional<int> ReadStoredInt(std::string_view key);

}  // namespace trailtown
