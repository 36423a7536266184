/// \file
/// Ad kinds as flags, and the creation orders of the three kinds packed in 3-bit groups.
#pragma once

#include <cstdint>

namespace Brisko {

enum class AdType : std::uint8_t { Banner = 1, Interstitial = 2, Rewarded = 4, All = 7 };

constexpr AdType operator|(AdType a, AdType b) {
    return static_cast<AdType>(static_cast<std::uint8_t>(a) | static_cast<std::uint8_t>(b));
}
constexpr AdType operator&(AdType a, AdType b) {
    return static_cast<AdType>(static_cast<std::uint8_t>(a) & static_cast<std::uint8_t>(b));
}
/// True when every flag of `flags` is set in `value`.
constexpr bool HasFlags(AdType value, AdType flags) {
    return (value & flags) == flags;
}

/// First ad type in bits 6-8, second in bits 3-5, third in bits 0-2.
enum class AdInitializationOrder : std::uint16_t {
    Inter_Reward_Banner = 161,
    Inter_Banner_Reward = 140,
    Reward_Inter_Banner = 273,
    Reward_Banner_Inter = 266,
    Banner_Inter_Reward = 84,
    Banner_Reward_Inter = 98,
};

}  // namespace Brisko
