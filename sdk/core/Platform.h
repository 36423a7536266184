/// \file
/// The device platform the SDK runs for.
#pragma once

#include <cstdint>
#include <string>

namespace Brisko {

enum class Platform : std::int32_t { Android = 0, iOS = 1, Amazon = 2 };

/// "Android", "iOS" or "Amazon"; an undefined value gives its number.
std::string PlatformName(Platform platform);
/// The name in lower case, as the settings server expects it.
std::string PlatformQueryName(Platform platform);

}  // namespace Brisko
