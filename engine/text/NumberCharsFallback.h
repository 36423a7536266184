// The floating-point conversions of NumberChars.h for a standard library without them. Built on every
// target that has fast_float, so the desktop's tests hold them to std's results.
#pragma once

#include <charconv>

namespace engine::number_chars_fallback {

std::from_chars_result ParseFloating(const char* first, const char* last, double& value);
std::from_chars_result ParseFloating(const char* first, const char* last, float& value);
std::to_chars_result ShortestChars(char* first, char* last, double value);
std::to_chars_result ShortestChars(char* first, char* last, float value);
std::to_chars_result ScientificChars(char* first, char* last, double value, int precision);

}  // namespace engine::number_chars_fallback
