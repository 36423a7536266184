// Numbers to text with the runtime's invariant-culture rules. Standard formats are a letter and an
// optional precision of 0-99: C, D (integers), E, F, G, N, P, R (floating point), X (integers);
// anything else is a custom pattern (CustomNumberFormat.h). Internal to engine_text; use Format.h.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine::text_detail {

// nullopt when the letter is not a format of integers ("R", "Q2").
// bits (32 or 64) decides the two's complement width of "X" and the digits "G" keeps.
std::optional<std::string> FormatInteger(std::uint64_t magnitude, bool negative, int bits, bool isSigned,
                                         std::string_view format);

// Floats keep 7 significant digits and doubles 15 before any format applies, so 1.005f with "F2"
// reads "1.01". nullopt when the letter is not a format of floating point ("D2", "X").
// NaN and infinities read "NaN", "Infinity", "-Infinity" whatever the format.
std::optional<std::string> FormatFloating(double value, bool isSingle, std::string_view format);

}  // namespace engine::text_detail
