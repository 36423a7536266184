/*
 * Formats into a stack buffer and copies only the characters up to the returned end pointer.
 */
#include "sdk/ads/DecimalText.h"

#include <charconv>

#include "engine/text/NumberChars.h"

namespace Brisko {

std::string DecimalText(float value) {
    char buffer[32];
    auto result = engine::ShortestChars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

}  // namespace Brisko
