// Floating-point std::from_chars / std::to_chars, or the same results from fast_float and printf where
// the standard library lacks them (emscripten's libc++). Integers need no help: use <charconv>.
#pragma once

#include <charconv>
#include <type_traits>

#if defined(__cpp_lib_to_chars)
#define TRAILTOWN_STD_FLOAT_CHARS 1
#else
#define TRAILTOWN_STD_FLOAT_CHARS 0
#include "engine/text/NumberCharsFallback.h"
#endif

namespace engine {

#if TRAILTOWN_STD_FLOAT_CHARS
inline std::from_chars_result ParseFloating(const char* first, const char* last, double& value) {
    return std::from_chars(first, last, value);
}
inline std::from_chars_result ParseFloating(const char* first, const char* last, float& value) {
    return std::from_chars(first, last, value);
}
// The shortest text that reads back as the same value, as std::to_chars(first, last, value).
inline std::to_chars_result ShortestChars(char* first, char* last, double value) {
    return std::to_chars(first, last, value);
}
inline std::to_chars_result ShortestChars(char* first, char* last, float value) {
    return std::to_chars(first, last, value);
}
// d.ddde±xx with `precision` fraction digits, correctly rounded.
inline std::to_chars_result ScientificChars(char* first, char* last, double value, int precision) {
    return std::to_chars(first, last, value, std::chars_format::scientific, precision);
}
#else
using number_chars_fallback::ParseFloating;
using number_chars_fallback::ScientificChars;
using number_chars_fallback::ShortestChars;
#endif

// std::from_chars for any arithmetic type: floating-point ones through ParseFloating.
template <class T>
std::from_chars_result FromChars(const char* first, const char* last, T& value) {
    if constexpr (std::is_floating_point_v<T>)
        return ParseFloating(first, last, value);
    else
        return std::from_chars(first, last, value);
}

}  // namespace engine
