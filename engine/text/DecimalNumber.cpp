#include "engine/text/DecimalNumber.h"

#include <charconv>

#include <cmath>
#include <cstdlib>
#include "engine/text/NumberChars.h"

namespace engine::text_detail {
namespace {

// Enough fraction digits to print any double exactly (at most 767 significant digits).
constexpr int EXACT_FRACTION_DIGITS = 780;
// Extra digits that settle the rounding decision in all but true ties.
constexpr int GUARD_DIGITS = 20;

// Scientific digits of a positive finite value; returns the decimal exponent of the first digit.
int ScientificDigits(double magnitude, int fractionDigits, std::string& digits) {
    char buffer[EXACT_FRACTION_DIGITS + 16];
    const auto result = ScientificChars(buffer, buffer + sizeof buffer, magnitude, fractionDigits);
    const std::string_view text(buffer, static_cast<std::size_t>(result.ptr - buffer));
    const std::size_t e = text.find('e');
    digits.assign(1, text[0]);
    if (e > 2) digits.append(text.substr(2, e - 2));
    int exponent = 0;
    const char* first = text.data() + e + 1;
    if (*first == '+') ++first;
    std::from_chars(first, text.data() + text.size(), exponent);
    return exponent;
}

bool IsTie(const std::string& digits, int precision) {
    if (static_cast<int>(digits.size()) <= precision || digits[precision] != '5') return false;
    return digits.find_first_not_of('0', precision + 1) == std::string::npos;
}

}  // namespace

DecimalNumber FromDouble(double value, int precision) {
    DecimalNumber number;
    number.precision = precision;
    if (value == 0.0) return number;
    number.negative = std::signbit(value);
    const double magnitude = std::fabs(value);
    // The guarded print rounds half to even, which only matters when its tail reads exactly "5000...":
    // then look at every digit to tell a real tie from a near one.
    int exponent = ScientificDigits(magnitude, precision + GUARD_DIGITS, number.digits);
    if (IsTie(number.digits, precision))
        exponent = ScientificDigits(magnitude, EXACT_FRACTION_DIGITS, number.digits);
    number.scale = exponent + 1;
    RoundDigits(number, precision);
    return number;
}

DecimalNumber FromInteger(std::uint64_t magnitude, bool negative, int precision) {
    DecimalNumber number;
    number.precision = precision;
    if (magnitude == 0) return number;
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, magnitude);
    number.digits.assign(buffer, result.ptr);
    number.scale = static_cast<int>(number.digits.size());
    number.negative = negative;
    number.digits.erase(number.digits.find_last_not_of('0') + 1);
    return number;
}

void RoundDigits(DecimalNumber& number, int count) {
    std::string& digits = number.digits;
    int kept = 0;
    while (kept < count && kept < static_cast<int>(digits.size()))
        ++kept;
    if (kept == count && kept < static_cast<int>(digits.size()) && digits[kept] >= '5') {
        while (kept > 0 && digits[kept - 1] == '9')
            --kept;
        if (kept > 0) {
            ++digits[kept - 1];
        } else {
            ++number.scale;
            digits[0] = '1';
            kept = 1;
        }
    } else {
        while (kept > 0 && digits[kept - 1] == '0')
            --kept;
    }
    digits.resize(static_cast<std::size_t>(kept));
    if (kept == 0) {
        number.scale = 0;
        number.negative = false;
    }
}

void AppendExponent(std::string& out, int exponent, char letter, int minDigits, bool plusSign) {
    out += letter;
    if (exponent < 0) {
        out += '-';
    } else if (plusSign) {
        out += '+';
    }
    const std::string digits = std::to_string(std::abs(exponent));
    if (static_cast<int>(digits.size()) < minDigits) out.append(minDigits - digits.size(), '0');
    out += digits;
}

}  // namespace engine::text_detail
