/*
 * Maps platform values to names; the query form is the same name in lower case, so "iOS" becomes
 * "ios".
 */
#include "sdk/core/Platform.h"

#include <cctype>

namespace Brisko {

std::string PlatformName(Platform platform) {
    // Without a default case, compilers can warn when a new enumerator has no name here.
    switch (platform) {
        case Platform::Android:
            return "Android";
        case Platform::iOS:
            return "iOS";
        case Platform::Amazon:
            return "Amazon";
    }
    return std::to_string(static_cast<std::int32_t>(platform));
}

std::string PlatformQueryName(Platform platform) {
    std::string name = PlatformName(platform);
    for (char& c : name)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return name;
}

}  // namespace Brisko
