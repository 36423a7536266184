/*
 * Turns an integer or floating-point value into text for one format string. ParseSpecifier first
 * splits the format into a letter and a precision, or marks it as a custom pattern, and the two
 * public functions choose a path from that. Most paths hold the value as a DecimalNumber, read as
 * 0.digits times ten to the power of scale, so 12.5 is digits "125" with scale 2. FormatStandard
 * rounds that number to the digits the format will show before it calls an Append helper, because
 * the helpers only copy digits or pad with zeros. Integers under "D", "X" and plain "G" skip this
 * and print their exact magnitude.
 */
#include "engine/text/NumberFormat.h"

#include <algorithm>
#include <charconv>

#include <cmath>
#include "engine/text/NumberChars.h"

#include "engine/text/CustomNumberFormat.h"
#include "engine/text/DecimalNumber.h"

namespace engine::text_detail {
namespace {

constexpr int DEFAULT_DECIMALS = 2;
constexpr int DEFAULT_EXPONENT_DECIMALS = 6;
constexpr int FLOAT_DIGITS = 7;
constexpr int DOUBLE_DIGITS = 15;
// Nine and seventeen significant digits are enough to tell any two floats or doubles apart, so
// text of that length reads back as the same value.
constexpr int FLOAT_ROUND_TRIP_DIGITS = 9;
constexpr int DOUBLE_ROUND_TRIP_DIGITS = 17;
constexpr std::string_view CURRENCY_SIGN = "\xC2\xA4";

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}
char Upper(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

// letter 0 means a custom pattern; precision -1 means none was given.
struct Specifier {
    char letter = '\0';
    int precision = -1;
};

// Empty text means plain "G". A first character that is no letter, or anything left over after the
// precision, gives letter 0, and the callers then hand the whole format to FormatCustom.
Specifier ParseSpecifier(std::string_view format) {
    if (format.empty()) return {'G', -1};
    const char letter = format[0];
    if (Upper(letter) < 'A' || Upper(letter) > 'Z') return {};
    std::size_t p = 1;
    int precision = -1;
    if (p < format.size() && IsDigit(format[p])) {
        precision = format[p++] - '0';
        while (p < format.size() && IsDigit(format[p])) {
            precision = precision * 10 + format[p++] - '0';
            // Stops once two digits count, so "F12" ends with precision 12 and p at the end of the
            // text. Leading zeros do not count: "F005" reads as precision 5.
            if (precision >= 10) break;
        }
    }
    // A third digit makes it a custom pattern: "F123" prints as a literal.
    if (p != format.size()) return {};
    return {letter, precision};
}

// Writes the digits before the point and moves cur past them, so that AppendFixed can go on with
// the fraction from the same place. A scale of zero or less means the value is below 1 and prints
// a single "0".
void AppendIntegerPart(std::string& out, const DecimalNumber& number, std::size_t& cur, bool grouping) {
    if (number.scale <= 0) {
        out += '0';
        return;
    }
    // digPos counts the integer digits still to write, this one included. For 1234 a comma follows
    // the first digit, where digPos is 4 and three digits remain. Digits that run out become
    // zeros: "12" with scale 4 gives 1200.
    for (int digPos = number.scale; digPos > 0; --digPos) {
        out += cur < number.digits.size() ? number.digits[cur++] : '0';
        if (grouping && digPos > 1 && (digPos - 1) % 3 == 0) out += ',';
    }
}

void AppendFixed(std::string& out, const DecimalNumber& number, int decimals, bool grouping) {
    std::size_t cur = 0;
    AppendIntegerPart(out, number, cur, grouping);
    if (decimals <= 0) return;
    out += '.';
    // A negative scale counts the zeros between the point and the first digit: 0.05 is "5" with
    // scale -1, so two decimals give "05". The cap at decimals keeps a tiny value from writing
    // more places than asked for.
    int leadingZeros = number.scale < 0 ? std::min(-number.scale, decimals) : 0;
    out.append(static_cast<std::size_t>(leadingZeros), '0');
    for (int i = leadingZeros; i < decimals; ++i)
        out += cur < number.digits.size() ? number.digits[cur++] : '0';
}

void AppendScientific(std::string& out, const DecimalNumber& number, int significant, char letter) {
    const std::string& digits = number.digits;
    out += digits.empty() ? '0' : digits[0];
    if (significant != 1) out += '.';
    for (int i = 1; i < significant; ++i)
        out += i < static_cast<int>(digits.size()) ? digits[i] : '0';
    // The first digit stands before the point here but after it in DecimalNumber, so the exponent
    // is one less than scale: 1234 has scale 4 and exponent 3. Zero has no meaningful scale and
    // takes exponent 0.
    AppendExponent(out, number.IsZero() ? 0 : number.scale - 1, letter, 3, true);
}

// Plain notation unless the exponent is below -4 or the integer part needs more than `significant` digits.
void AppendGeneral(std::string& out, const DecimalNumber& number, int significant, char letter) {
    // 0.0001 is "1" with scale -3 and stays plain; 0.00001 has scale -4 and turns scientific.
    const bool scientific = number.scale > significant || number.scale < -3;
    int digPos = scientific ? 1 : number.scale;
    std::size_t cur = 0;
    const std::string& digits = number.digits;
    if (digPos > 0) {
        for (; digPos > 0; --digPos)
            out += cur < digits.size() ? digits[cur++] : '0';
    } else {
        out += '0';
    }
    // digPos is now zero, or still negative for a plain value below 0.1, where it gives the zeros
    // after the point. No digits left means no point, so this form has no trailing zeros.
    if (cur < digits.size() || digPos < 0) {
        out += '.';
        out.append(static_cast<std::size_t>(-digPos), '0');
        out.append(digits, cur);
    }
    if (scientific) AppendExponent(out, number.scale - 1, letter, 2, true);
}

// The letters shared by integers and floating point; the number arrives with its type's digits.
std::optional<std::string> FormatStandard(DecimalNumber number, char letter, int precision) {
    std::string out;
    switch (Upper(letter)) {
        case 'C': {
            const int decimals = precision < 0 ? DEFAULT_DECIMALS : precision;
            // RoundDigits takes a count of significant digits, so the integer digits (scale) are
            // added to the decimals: 12.345 with two decimals keeps 2 + 2 digits and reads 12.35.
            RoundDigits(number, number.scale + decimals);
            std::string amount(CURRENCY_SIGN);
            AppendFixed(amount, number, decimals, true);
            return number.negative ? "(" + amount + ")" : amount;
        }
        case 'F':
        case 'N': {
            const int decimals = precision < 0 ? DEFAULT_DECIMALS : precision;
            RoundDigits(number, number.scale + decimals);
            if (number.negative) out += '-';
            AppendFixed(out, number, decimals, Upper(letter) == 'N');
            return out;
        }
        case 'E': {
            const int significant = (precision < 0 ? DEFAULT_EXPONENT_DECIMALS : precision) + 1;
            RoundDigits(number, significant);
            if (number.negative) out += '-';
            AppendScientific(out, number, significant, letter);
            return out;
        }
        case 'G': {
            // "G0" acts like "G" and falls back to the precision the number carries.
            const int significant = precision < 1 ? number.precision : precision;
            RoundDigits(number, significant);
            if (number.negative) out += '-';
            AppendGeneral(out, number, significant, letter == 'G' ? 'E' : 'e');
            return out;
        }
        case 'P': {
            const int decimals = precision < 0 ? DEFAULT_DECIMALS : precision;
            // Moving the scale by two multiplies by 100 without touching the digits. It must come
            // before rounding so that the precision counts decimals of the percentage: 0.1234
            // becomes 12.34 %.
            number.scale += 2;
            RoundDigits(number, number.scale + decimals);
            if (number.negative) out += '-';
            AppendFixed(out, number, decimals, true);
            out += " %";
            return out;
        }
        default:
            return std::nullopt;
    }
}

// The minus sign does not count towards minDigits: -5 with three digits is "-005".
std::string Decimal(std::uint64_t magnitude, bool negative, int minDigits) {
    std::string digits = std::to_string(magnitude);
    if (static_cast<int>(digits.size()) < minDigits) digits.insert(0, minDigits - digits.size(), '0');
    return negative ? "-" + digits : digits;
}

std::string Hex(std::uint64_t bitsValue, int minDigits, bool lower) {
    // Sixteen hex digits hold any 64-bit value, so the conversion cannot run out of room.
    char buffer[17];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, bitsValue, 16);
    std::string digits(buffer, result.ptr);
    if (!lower) {
        for (char& c : digits)
            c = Upper(c);
    }
    if (static_cast<int>(digits.size()) < minDigits) digits.insert(0, minDigits - digits.size(), '0');
    return digits;
}

// Goes through text so that the parser does the correct rounding. If the digits were rounded up
// past the largest double, the parse fails and value stays 0, which makes RoundTrip see a mismatch
// and use the longer form.
double ToDouble(const DecimalNumber& number) {
    const std::string text = "0." + number.digits + "e" + std::to_string(number.scale);
    double value = 0.0;
    ParseFloating(text.data(), text.data() + text.size(), value);
    return number.negative ? -value : value;
}

// Shortest of the type's usual digits and its full round-trip digits that reads back the same value.
std::string RoundTrip(double value, bool isSingle) {
    DecimalNumber number = FromDouble(value, isSingle ? FLOAT_DIGITS : DOUBLE_DIGITS);
    const double back = ToDouble(number);
    // A float is compared after narrowing, since its short digits rarely equal its exact value as
    // a double. 0.1f passes with 7 digits; one third as a float does not and prints 0.333333343.
    const bool same = isSingle ? static_cast<float>(back) == static_cast<float>(value) : back == value;
    if (!same) number = FromDouble(value, isSingle ? FLOAT_ROUND_TRIP_DIGITS : DOUBLE_ROUND_TRIP_DIGITS);
    return *FormatStandard(number, 'G', number.precision);
}

}  // namespace

// The sign travels apart from the magnitude, so the lowest 64-bit value needs no special case.
std::optional<std::string> FormatInteger(std::uint64_t magnitude, bool negative, int bits, bool isSigned,
                                         std::string_view format) {
    const Specifier specifier = ParseSpecifier(format);
    // The most decimal digits the type can have: 10 for 32 bits, 19 for signed and 20 for unsigned
    // 64 bits.
    const int digits = bits == 32 ? 10 : isSigned ? 19 : 20;
    switch (Upper(specifier.letter)) {
        case '\0':
            return FormatCustom(FromInteger(magnitude, negative, digits), format);
        case 'G':
            // Without a precision all digits print and no exponent appears. "G2" of 1234 goes on
            // to FormatStandard and becomes 1.2E+03.
            if (specifier.precision < 1) return Decimal(magnitude, negative, 1);
            break;
        case 'D':
            return Decimal(magnitude, negative, std::max(specifier.precision, 1));
        case 'X': {
            // Negative values print their two's complement in the type's width.
            std::uint64_t bitsValue = negative ? ~magnitude + 1 : magnitude;
            // The complement was taken in 64 bits, so a negative 32-bit value has its upper half
            // set; without the mask -1 would print sixteen F's instead of eight.
            if (bits == 32) bitsValue &= 0xFFFFFFFFu;
            return Hex(bitsValue, specifier.precision, specifier.letter == 'x');
        }
        default:
            break;
    }
    return FormatStandard(FromInteger(magnitude, negative, digits), specifier.letter, specifier.precision);
}

std::optional<std::string> FormatFloating(double value, bool isSingle, std::string_view format) {
    const Specifier specifier = ParseSpecifier(format);
    // These have no decimal digits, so they must leave before FromDouble and before the letter is
    // judged.
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value < 0 ? "-Infinity" : "Infinity";
    const char letter = Upper(specifier.letter);
    if (letter == 'R') return RoundTrip(value, isSingle);
    // "E" counts only digits after the point and so passes the limit one step before "G": for a
    // float, "E7" shows eight digits and switches, while "G7" shows seven and does not. 0.1f with
    // "G9" reads 0.100000001.
    int digits = isSingle ? FLOAT_DIGITS : DOUBLE_DIGITS;
    // Asking for more digits than the type usually shows reveals its full round-trip digits.
    if ((letter == 'E' && specifier.precision >= digits) || (letter == 'G' && specifier.precision > digits)) {
        digits = isSingle ? FLOAT_ROUND_TRIP_DIGITS : DOUBLE_ROUND_TRIP_DIGITS;
    }
    const DecimalNumber number = FromDouble(value, digits);
    if (letter == '\0') return FormatCustom(number, format);
    return FormatStandard(number, specifier.letter, specifier.precision);
}

}  // namespace engine::text_detail
