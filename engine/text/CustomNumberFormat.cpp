/*
 * Writes a decimal number through a custom pattern in two passes over one section. FindSection
 * picks the section by sign, ScanSection counts its placeholders and scaling marks, and
 * FormatCustom rounds the digits to fit before walking the same section again to write them. The
 * passes must agree on what is quoted, escaped or part of an exponent, or digits land in the wrong
 * placeholders.
 */
#include "engine/text/CustomNumberFormat.h"

#include <algorithm>
#include <climits>

namespace engine::text_detail {
namespace {

constexpr std::string_view PER_MILLE = "\xE2\x80\xB0";
constexpr int GROUP_SIZE = 3;

// Reads past the end as '\0' so the scanners below can look ahead freely.
char At(std::string_view text, std::size_t i) {
    return i < text.size() ? text[i] : '\0';
}

// The placeholders of one section, as counted before any output is written.
struct SectionLayout {
    // Counts both '#' and '0', on either side of the point. The positions below are values of this
    // count: "#,##0.00" gives digitCount 6, decimalPos 4, firstZero 3, lastZero 6 and groupPos 1.
    int digitCount = 0;
    int decimalPos = -1;
    int firstZero = INT_MAX;
    // One past the last '0' placeholder, unlike firstZero, which is the index of the first.
    int lastZero = 0;
    int groupPos = -1;
    int groupCount = 0;
    // Power of ten added to the number's scale before rounding.
    int scaleAdjust = 0;
    bool grouping = false;
    bool scientific = false;
};

// Expects src just after the opening quote and leaves it just after the closing one. If the quote
// is never closed, src stops at the end, where the caller's next read gives '\0' and ends its
// loop.
void SkipQuoted(std::string_view pattern, std::size_t& src, char quote) {
    while (At(pattern, src) != '\0' && At(pattern, src++) != quote) {
    }
}

// Start of section 0 (positive), 1 (negative) or 2 (zero); a missing or empty section falls back to 0.
std::size_t FindSection(std::string_view pattern, int section) {
    if (section == 0) return 0;
    std::size_t src = 0;
    for (;;) {
        const char ch = At(pattern, src++);
        switch (ch) {
            case '\'':
            case '"':
                SkipQuoted(pattern, src, ch);
                break;
            case '\\':
                if (At(pattern, src) != '\0') ++src;
                break;
            case ';':
                // The section number counts down at each unquoted ';'. For "a;;c", section 1 is
                // empty and falls back to 0, while section 2 starts at 'c'.
                if (--section != 0) break;
                if (At(pattern, src) != '\0' && At(pattern, src) != ';') return src;
                return 0;
            case '\0':
                return 0;
            default:
                break;
        }
    }
}

SectionLayout ScanSection(std::string_view pattern, std::size_t section) {
    SectionLayout layout;
    std::size_t src = section;
    for (char ch; (ch = At(pattern, src++)) != '\0' && ch != ';';) {
        switch (ch) {
            case '#':
                ++layout.digitCount;
                break;
            case '0':
                if (layout.firstZero == INT_MAX) layout.firstZero = layout.digitCount;
                layout.lastZero = ++layout.digitCount;
                break;
            case '.':
                if (layout.decimalPos < 0) layout.decimalPos = layout.digitCount;
                break;
            case ',':
                // Commas before the first placeholder or after the point have no effect.
                if (layout.digitCount > 0 && layout.decimalPos < 0) {
                    if (layout.groupPos >= 0) {
                        // Adjacent commas are counted together, since their meaning is known only
                        // once the point is found. A comma at a later position proves that the
                        // earlier one stood between digits, so it means grouping.
                        if (layout.groupPos == layout.digitCount) {
                            ++layout.groupCount;
                            break;
                        }
                        layout.grouping = true;
                    }
                    layout.groupPos = layout.digitCount;
                    layout.groupCount = 1;
                }
                break;
            case '%':
                layout.scaleAdjust += 2;
                break;
            case '\'':
            case '"':
                SkipQuoted(pattern, src, ch);
                break;
            case '\\':
                if (At(pattern, src) != '\0') ++src;
                break;
            case 'E':
            case 'e':
                if (At(pattern, src) == '0' ||
                    ((At(pattern, src) == '+' || At(pattern, src) == '-') && At(pattern, src + 1) == '0')) {
                    // Steps over the exponent's zeros so that they are not counted as digit
                    // placeholders.
                    while (At(pattern, ++src) == '0') {
                    }
                    layout.scientific = true;
                }
                break;
            default:
                if (pattern.substr(src - 1, PER_MILLE.size()) == PER_MILLE) {
                    layout.scaleAdjust += 3;
                    src += PER_MILLE.size() - 1;
                }
                break;
        }
    }
    if (layout.decimalPos < 0) layout.decimalPos = layout.digitCount;
    if (layout.groupPos >= 0) {
        // Commas right before the point divide by 1000 each instead of grouping.
        if (layout.groupPos == layout.decimalPos) {
            // "0,," has groupPos and decimalPos 1 and groupCount 2, so the scale drops by 6 and
            // 1234567 prints as "1". "#,##0," both groups and divides by 1000.
            layout.scaleAdjust -= layout.groupCount * GROUP_SIZE;
        } else {
            layout.grouping = true;
        }
    }
    return layout;
}

// Writes the exponent of "E0", "E+00", "e-0" and returns false when the letter is only a literal.
bool AppendPatternExponent(std::string& out, std::string_view pattern, std::size_t& src, char letter,
                           int exponent) {
    // A '-' in the pattern leaves this false: negative exponents show their sign anyway, and
    // positive ones get none. When the function returns false, src has not moved, so the caller
    // can treat the letter as text.
    bool plusSign = false;
    int minDigits = 0;
    if (At(pattern, src) == '0') {
        ++minDigits;
    } else if (At(pattern, src) == '+' && At(pattern, src + 1) == '0') {
        plusSign = true;
    } else if (!(At(pattern, src) == '-' && At(pattern, src + 1) == '0')) {
        return false;
    }
    while (At(pattern, ++src) == '0')
        ++minDigits;
    AppendExponent(out, exponent, letter, std::min(minDigits, 10), plusSign);
    return true;
}

}  // namespace

std::string FormatCustom(DecimalNumber number, std::string_view pattern) {
    std::size_t section = FindSection(pattern, number.IsZero() ? 2 : number.negative ? 1 : 0);
    SectionLayout layout;
    // Runs at most twice, because a number rounded to zero leaves through the first branch on the
    // second turn. The layout is scanned again then, since the zero section has its own
    // placeholders.
    for (;;) {
        layout = ScanSection(pattern, section);
        if (number.IsZero()) {
            number.negative = false;
            number.scale = 0;
            break;
        }
        number.scale += layout.scaleAdjust;
        // Outside scientific notation this keeps the integer digits plus one per decimal
        // placeholder. 1234.567 in "0.00" has scale 4, so 4 + 3 - 1 = 6 digits stay: 123457.
        RoundDigits(number, layout.scientific ? layout.digitCount
                                              : number.scale + layout.digitCount - layout.decimalPos);
        // A value that rounds to zero is written with the zero section when there is one.
        if (!number.IsZero()) break;
        const std::size_t zeroSection = FindSection(pattern, 2);
        if (zeroSection == section) break;
        section = zeroSection;
    }

    // From here firstZero and lastZero are place values, comparable with digPos. "#,##0.00" gives
    // 1 and -2: zeros are forced from the units to the second decimal.
    const int firstZero = layout.firstZero < layout.decimalPos ? layout.decimalPos - layout.firstZero : 0;
    const int lastZero = layout.lastZero > layout.decimalPos ? layout.decimalPos - layout.lastZero : 0;
    // digPos counts down the place value of the next placeholder (1 = units, 0 = first decimal).
    int digPos = layout.scientific ? layout.decimalPos : std::max(number.scale, layout.decimalPos);
    // > 0: digits without a placeholder, written before the first one; < 0: placeholders without a digit.
    int adjust = layout.scientific ? 0 : number.scale - layout.decimalPos;
    const int integerDigits = std::max(firstZero, digPos + std::min(adjust, 0));

    const std::string& digits = number.digits;
    std::size_t cur = 0;
    std::string out;
    // Must run before digPos is decremented. For 1234 in "#,##0" the '1' is written at digPos 4,
    // three digits remain, and the comma follows it.
    auto appendDigit = [&](char digit) {
        out += digit;
        if (layout.grouping && digPos > 1 && (digPos - 1) % GROUP_SIZE == 0 && digPos - 1 < integerDigits) {
            out += ',';
        }
    };

    // A negative section of its own supplies its own marks: -5 in "0;(0)" gives "(5)".
    if (number.negative && section == 0) out += '-';
    bool pointWritten = false;
    bool scientific = layout.scientific;
    std::size_t src = section;
    for (char ch; (ch = At(pattern, src++)) != '\0' && ch != ';';) {
        // Surplus integer digits go out just before the first placeholder, after any leading
        // literal text. 1234 in "0.0" writes 123 here and leaves the 4 for the '0'. The point is
        // included for patterns such as ".00".
        if (adjust > 0 && (ch == '#' || ch == '0' || ch == '.')) {
            for (; adjust > 0; --adjust, --digPos)
                appendDigit(cur < digits.size() ? digits[cur++] : '0');
        }
        switch (ch) {
            case '#':
            case '0': {
                char digit = '\0';
                if (adjust < 0) {
                    ++adjust;
                    // The number has no digit this far left, so only places from the first '0'
                    // onward are filled: 5 gives "005" in "000" but "05" in "#00".
                    if (digPos <= firstZero) digit = '0';
                } else if (cur < digits.size()) {
                    digit = digits[cur++];
                } else if (digPos > lastZero) {
                    // The digits have run out; zeros continue only as far as the last '0'
                    // placeholder, so 1.5 in "0.0##" stays "1.5".
                    digit = '0';
                }
                if (digit != '\0') appendDigit(digit);
                --digPos;
                break;
            }
            case '.':
                if (digPos != 0 || pointWritten) break;
                // The point appears only if a decimal will follow it: 3 in "0.##" gives "3", not
                // "3.".
                if (lastZero < 0 || (layout.decimalPos < layout.digitCount && cur < digits.size())) {
                    out += '.';
                    pointWritten = true;
                }
                break;
            case ',':
                break;
            case '\'':
            case '"':
                while (At(pattern, src) != '\0' && At(pattern, src) != ch)
                    out += pattern[src++];
                if (At(pattern, src) != '\0') ++src;
                break;
            case '\\':
                if (At(pattern, src) != '\0') out += pattern[src++];
                break;
            case 'E':
            case 'e':
                if (scientific) {
                    // 1234 in "0.00E+0" has scale 4 and decimalPos 1, so the exponent is 3 and the
                    // result "1.23E+3".
                    const int exponent = number.IsZero() ? 0 : number.scale - layout.decimalPos;
                    if (AppendPatternExponent(out, pattern, src, ch, exponent)) {
                        scientific = false;
                        break;
                    }
                    out += ch;
                    break;
                }
                out += ch;
                if (At(pattern, src) == '+' || At(pattern, src) == '-') out += pattern[src++];
                // The zeros after a second exponent are copied as text, because ScanSection did
                // not count them as placeholders.
                while (At(pattern, src) == '0')
                    out += pattern[src++];
                break;
            default:
                out += ch;
                break;
        }
    }
    return out;
}

}  // namespace engine::text_detail
