// Decimal digits of a number the way the formatters see them: value = 0.DIGITS x 10^scale.
// Internal to engine_text.
#pragma once

#include <cstdint>
#include <string>

namespace engine::text_detail {

struct DecimalNumber {
    bool negative = false;
    int scale = 0;
    // Significant digits without trailing zeros; empty for zero.
    std::string digits;
    // Digits the source type carries (7/15 for float/double, 10/19/20 for integers); "G" falls back to it.
    int precision = 0;

    bool IsZero() const { return digits.empty(); }
};

// A finite double rounded to `precision` significant digits, half away from zero on its exact value.
DecimalNumber FromDouble(double value, int precision);
DecimalNumber FromInteger(std::uint64_t magnitude, bool negative, int precision);

// Keeps the first `count` digits, rounding half away from zero. A result of zero loses its sign,
// so -0.001 shown with two decimals reads "0.00".
void RoundDigits(DecimalNumber& number, int count);

// "E+05", "e-3": the letter, a sign ('+' only when asked), then at least minDigits digits.
void AppendExponent(std::string& out, int exponent, char letter, int minDigits, bool plusSign);

}  // namespace engine::text_detail
