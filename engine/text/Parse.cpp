/*
 * Reads integers and floating-point numbers from text, giving nullopt for whatever does not fit
 * the grammar or the type. Both routes trim whitespace and take off one sign, then work on an
 * unsigned number and put the sign back last. Integers are accumulated digit by digit against a
 * limit. Floating-point text is checked and copied into a plain form that ParseFloating accepts,
 * and ParseFloat narrows the double that results.
 */
#include "engine/text/Parse.h"

#include <algorithm>
#include <charconv>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include "engine/text/NumberChars.h"

namespace engine {
namespace {

// Exponents are capped here before conversion; any larger one already over- or underflows.
constexpr int EXPONENT_CAP = 99'999;

bool IsWhite(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsWhite(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsWhite(text.back()))
        text.remove_suffix(1);
    return text;
}

// Strips one leading sign; returns true for '-'.
bool TakeSign(std::string_view& text) {
    // Only one sign is taken and nothing is trimmed after it, so "--7" and "- 7" fail later at the
    // digit checks.
    if (text.empty() || (text.front() != '+' && text.front() != '-')) return false;
    const bool negative = text.front() == '-';
    text.remove_prefix(1);
    return negative;
}

template <class T>
std::optional<T> ParseIntegral(std::string_view text) {
    text = Trim(text);
    const bool negative = TakeSign(text);
    if (text.empty()) return std::nullopt;
    // The negative side reaches one further than the positive: for a 32-bit int the limit is
    // 2147483648 with a minus and 2147483647 without.
    const std::uint64_t limit = negative ? static_cast<std::uint64_t>(std::numeric_limits<T>::max()) + 1
                                         : static_cast<std::uint64_t>(std::numeric_limits<T>::max());
    std::uint64_t magnitude = 0;
    for (const char c : text) {
        if (!IsDigit(c)) return std::nullopt;
        const auto digit = static_cast<std::uint64_t>(c - '0');
        // Tests magnitude * 10 + digit against the limit before computing it, so nothing wraps. At
        // the last digit of "2147483648" magnitude is 214748364, while (2147483647 - 8) / 10 is
        // 214748363, so the text is rejected; with a minus the bound is 214748364 and it passes.
        if (magnitude > (limit - digit) / 10) return std::nullopt;
        magnitude = magnitude * 10 + digit;
    }
    if (!negative) return static_cast<T>(magnitude);
    // The lowest value has no positive counterpart in T, so it is returned directly instead of
    // being negated.
    return magnitude == limit ? std::numeric_limits<T>::min() : -static_cast<T>(magnitude);
}

}  // namespace

std::optional<int> ParseInt(std::string_view text) {
    return ParseIntegral<int>(text);
}
std::optional<long long> ParseLong(std::string_view text) {
    return ParseIntegral<long long>(text);
}

std::optional<double> ParseDouble(std::string_view text) {
    text = Trim(text);
    // The names match exactly, case included, and are tested before the sign is taken: "+Infinity"
    // has no digits and gives nullopt.
    if (text == "NaN") return std::numeric_limits<double>::quiet_NaN();
    if (text == "Infinity") return std::numeric_limits<double>::infinity();
    if (text == "-Infinity") return -std::numeric_limits<double>::infinity();

    const bool negative = TakeSign(text);
    // Rebuilt without separators: the digits, the point and a capped exponent.
    std::string clean;
    std::size_t i = 0;
    bool anyDigit = false;
    // Power of ten of the first significant digit, to tell overflow from underflow.
    long long leadPower = 0;
    bool leadFound = false;
    long long integerDigits = 0;  // from the first significant one
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (IsDigit(c)) {
            clean += c;
            anyDigit = true;
            if (leadFound || c != '0') {
                leadFound = true;
                ++integerDigits;
            }
        } else if (c != ',' || !anyDigit) {
            // A comma is skipped anywhere after the first digit, whatever the group size, so "1,2"
            // reads as 12. A leading one ends the loop and the text fails.
            break;
        }
    }
    leadPower = leadFound ? integerDigits - 1 : 0;
    if (i < text.size() && text[i] == '.') {
        clean += text[i++];
        for (; i < text.size() && IsDigit(text[i]); ++i) {
            clean += text[i];
            anyDigit = true;
            if (!leadFound) {
                // Each fraction place up to the first nonzero digit lowers the power by one:
                // "0.05" ends at -2.
                --leadPower;
                if (text[i] != '0') leadFound = true;
            }
        }
    }
    if (!anyDigit) return std::nullopt;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        std::size_t e = i + 1;
        const bool negativeExponent = e < text.size() && text[e] == '-';
        if (e < text.size() && (text[e] == '+' || text[e] == '-')) ++e;
        // An "e" without digits leaves i where it is, so "1e" and "1e+" fail the end-of-text check
        // below.
        if (e < text.size() && IsDigit(text[e])) {
            int exponent = 0;
            for (; e < text.size() && IsDigit(text[e]); ++e) {
                // Capping at each step keeps the int from overflowing however many digits follow;
                // the product never passes 999,999.
                exponent = std::min(exponent * 10 + (text[e] - '0'), EXPONENT_CAP);
            }
            if (negativeExponent) exponent = -exponent;
            clean += 'e' + std::to_string(exponent);
            leadPower += exponent;
            i = e;
        }
    }
    if (i != text.size()) return std::nullopt;

    double value = 0.0;
    const auto result = ParseFloating(clean.data(), clean.data() + clean.size(), value);
    if (result.ec == std::errc::result_out_of_range) {
        // The parser reports too large and too small with the same error, so the power of the
        // first digit decides: "1e400" has 400 and is rejected, "1e-400" has -400 and reads as
        // zero.
        if (leadPower > 0) return std::nullopt;
        value = 0.0;
    } else if (result.ec != std::errc() || result.ptr != clean.data() + clean.size()) {
        return std::nullopt;
    }
    return negative ? -value : value;
}

std::optional<float> ParseFloat(std::string_view text) {
    const std::optional<double> value = ParseDouble(text);
    if (!value) return std::nullopt;
    // NaN and infinities get here only when written by name, since ParseDouble rejects overflow,
    // so they pass through.
    if (!std::isfinite(*value)) return static_cast<float>(*value);
    // Doubles that round past the largest float overflow; the rest narrow as the runtime's cast does.
    constexpr double FLOAT_OVERFLOW = 0x1.ffffffp127;
    if (std::fabs(*value) >= FLOAT_OVERFLOW) return std::nullopt;
    // Values between the largest float and the halfway point become the largest float, which keeps
    // the cast within float's range.
    const double clamped = std::clamp(*value, -static_cast<double>(std::numeric_limits<float>::max()),
                                      static_cast<double>(std::numeric_limits<float>::max()));
    return static_cast<float>(clamped);
}

}  // namespace engine
