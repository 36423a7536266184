#include "sdk/ads/DecimalText.h"

#include <charconv>

namespace Brisko {

std::string DecimalText(float value) {
    char buffer[32];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

}  // namespace Brisko
