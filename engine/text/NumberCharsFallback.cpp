#include "engine/text/NumberCharsFallback.h"

#include <fast_float/fast_float.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

namespace engine::number_chars_fallback {
namespace {

std::to_chars_result Put(char* first, char* last, std::string_view text) {
    if (text.size() > static_cast<std::size_t>(last - first)) return {last, std::errc::value_too_large};
    std::memcpy(first, text.data(), text.size());
    return {first + text.size(), std::errc()};
}

bool NamesInfinity(const char* first, const char* last) {
    if (first != last && *first == '-') ++first;
    return first != last && (*first == 'i' || *first == 'I');
}

bool HasNonZeroDigit(const char* first, const char* last) {
    for (; first != last && *first != 'e' && *first != 'E'; ++first)
        if (*first >= '1' && *first <= '9') return true;
    return false;
}

// fast_float rounds what is out of range to infinity or zero; std says so and leaves the value alone.
template <class T>
std::from_chars_result Parse(const char* first, const char* last, T& value) {
    T parsed{};
    const auto result = fast_float::from_chars(first, last, parsed);
    if (result.ec != std::errc()) return {result.ptr, result.ec};
    if ((std::isinf(parsed) && !NamesInfinity(first, result.ptr)) ||
        (parsed == 0 && HasNonZeroDigit(first, result.ptr)))
        return {result.ptr, std::errc::result_out_of_range};
    value = parsed;
    return {result.ptr, std::errc()};
}

// A positive value as digits d0 d1 ... and the exponent of d0.
struct Digits {
    std::string digits;
    int exponent = 0;
};

// "d.ddde±x" from printf: its digits and exponent.
Digits Split(const char* text) {
    Digits d;
    const char* p = text;
    for (; *p != 'e'; ++p)
        if (*p != '.') d.digits += *p;
    d.exponent = std::atoi(p + 1);
    return d;
}

// One more unit in the last digit, carrying.
Digits Increment(Digits d) {
    int i = static_cast<int>(d.digits.size()) - 1;
    while (i >= 0 && d.digits[i] == '9')
        d.digits[i--] = '0';
    if (i >= 0) {
        ++d.digits[i];
    } else {
        d.digits.insert(d.digits.begin(), '1');
        d.digits.pop_back();
        ++d.exponent;
    }
    return d;
}

template <class T>
bool ReadsBack(const Digits& d, T value) {
    const std::string text =
        d.digits + "e" + std::to_string(d.exponent - static_cast<int>(d.digits.size()) + 1);
    T parsed{};
    const auto result = fast_float::from_chars(text.data(), text.data() + text.size(), parsed);
    return result.ec == std::errc() && parsed == value;
}

// The fewest digits that read back as the value; of those the nearest, as printf rounds them. Just
// above a power of two the gap below is half the gap above, so the nearest may miss where the next
// digit string up does not.
template <class T>
Digits ShortestDigits(T magnitude) {
    char buffer[64];
    Digits d;
    for (int precision = 1; precision <= std::numeric_limits<T>::max_digits10; ++precision) {
        std::snprintf(buffer, sizeof buffer, "%.*e", precision - 1, static_cast<double>(magnitude));
        d = Split(buffer);
        if (ReadsBack(d, magnitude)) break;
        const Digits up = Increment(d);
        if (ReadsBack(up, magnitude)) {
            d = up;
            break;
        }
    }
    d.digits.erase(d.digits.find_last_not_of('0') + 1);
    return d;
}

// The shorter of the fixed and the scientific form, fixed on a tie. A fixed form padded with zeros
// takes the value's exact digits instead: as short, and nearer.
std::string Shortest(bool negative, double magnitude, const Digits& d) {
    const int n = static_cast<int>(d.digits.size());
    const int e = d.exponent;
    std::string scientific(1, d.digits[0]);
    if (n > 1) scientific += "." + d.digits.substr(1);
    const int exponentMagnitude = e < 0 ? -e : e;
    scientific += e < 0 ? "e-" : "e+";
    if (exponentMagnitude < 10) scientific += '0';
    scientific += std::to_string(exponentMagnitude);
    std::string fixed;
    if (e >= n - 1) {
        fixed = d.digits + std::string(static_cast<std::size_t>(e - (n - 1)), '0');
        if (e > n - 1 && fixed.size() <= scientific.size()) {
            char exact[64];
            const int length = std::snprintf(exact, sizeof exact, "%.0f", magnitude);
            if (length == static_cast<int>(fixed.size()))
                fixed.assign(exact, static_cast<std::size_t>(length));
        }
    } else if (e >= 0) {
        fixed = d.digits.substr(0, e + 1) + "." + d.digits.substr(e + 1);
    } else {
        fixed = "0." + std::string(static_cast<std::size_t>(-e - 1), '0') + d.digits;
    }
    const std::string& chosen = fixed.size() <= scientific.size() ? fixed : scientific;
    return negative ? "-" + chosen : chosen;
}

template <class T>
std::to_chars_result ShortestOf(char* first, char* last, T value) {
    const bool negative = std::signbit(value);
    if (std::isnan(value)) return Put(first, last, negative ? "-nan" : "nan");
    if (std::isinf(value)) return Put(first, last, negative ? "-inf" : "inf");
    if (value == 0) return Put(first, last, negative ? "-0" : "0");
    const T magnitude = std::fabs(value);
    return Put(first, last, Shortest(negative, magnitude, ShortestDigits(magnitude)));
}

}  // namespace

std::from_chars_result ParseFloating(const char* first, const char* last, double& value) {
    return Parse(first, last, value);
}

std::from_chars_result ParseFloating(const char* first, const char* last, float& value) {
    return Parse(first, last, value);
}

std::to_chars_result ShortestChars(char* first, char* last, double value) {
    return ShortestOf(first, last, value);
}

std::to_chars_result ShortestChars(char* first, char* last, float value) {
    return ShortestOf(first, last, value);
}

std::to_chars_result ScientificChars(char* first, char* last, double value, int precision) {
    if (precision < 0) precision = 6;
    std::vector<char> buffer(static_cast<std::size_t>(precision) + 32);
    const int length = std::snprintf(buffer.data(), buffer.size(), "%.*e", precision, value);
    return Put(first, last, std::string_view(buffer.data(), static_cast<std::size_t>(length)));
}

}  // namespace engine::number_chars_fallback
