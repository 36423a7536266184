// Standard numeric formats (a letter and an optional precision) and the ones a type rejects.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/text/Format.h"

namespace engine {
namespace {

struct StandardCase {
    FormatArg value;
    const char* format;
    const char* expected;
};

// TryToString gives an optional, and an empty one is unequal to any text, so a format that is
// wrongly rejected fails here too.
void ExpectAll(std::span<const StandardCase> cases) {
    for (const StandardCase& c : cases)
        EXPECT_EQ(TryToString(c.value, c.format), c.expected) << c.format;
}

TEST(StandardNumberFormat, IntegerDigitsAndHex) {
    // The D precision counts digits without the sign, so -5 with D2 is -05, and it never cuts a
    // longer number. X prints the two's complement bits at the width of the argument's type: -1
    // gives eight F's as an int and sixteen as a long long. The case of the letter carries over to
    // the hex digits.
    const StandardCase cases[] = {
        {1, "D2", "01"},          {105, "D2", "105"},
        {-5, "D2", "-05"},        {123, "D", "123"},
        {7u, "d3", "007"},        {std::numeric_limits<long long>::min(), "D", "-9223372036854775808"},
        {255, "X", "FF"},         {255, "x4", "00ff"},
        {-1, "X", "FFFFFFFF"},    {-1LL, "X", "FFFFFFFFFFFFFFFF"},
        {12345, "G2", "1.2E+04"}, {12345, "G", "12345"},
    };
    ExpectAll(cases);
}

TEST(StandardNumberFormat, FixedAndNumber) {
    // Ties go away from zero, so 2.5 with F0 gives 3. 1.005f is stored as about 1.00499999, yet
    // gives 1.01: rounding starts from its seven-digit decimal form, 1.005, not from the binary
    // value. A result that rounds to zero drops its minus sign, and 999.999 carries into a new
    // group.
    const StandardCase cases[] = {
        {1234.5678, "F2", "1234.57"},
        {1234.5678, "F", "1234.57"},
        {2.5, "F0", "3"},
        {0.05, "F1", "0.1"},
        {-0.001, "F2", "0.00"},
        {1.005f, "F2", "1.01"},
        {7, "F1", "7.0"},
        {1234567.891, "N2", "1,234,567.89"},
        {1234567.891, "N0", "1,234,568"},
        {-1234.5, "N1", "-1,234.5"},
        {999.999, "N2", "1,000.00"},
        {1234, "N0", "1,234"},
        {123, "N0", "123"},
    };
    ExpectAll(cases);
}

TEST(StandardNumberFormat, PercentExponentGeneralRoundTripCurrency) {
    // P multiplies by 100 before rounding. E writes at least three exponent digits, where G writes
    // two. R gives 0.333333343 for a third as a float, nine digits although eight would read back.
    // The currency strings are split after \xA4 because a hex escape would otherwise swallow the
    // digit that follows.
    const StandardCase cases[] = {
        {0.256, "P0", "26 %"},
        {-0.256, "P1", "-25.6 %"},
        {12345.678, "E2", "1.23E+004"},
        {12345.678, "e", "1.234568e+004"},
        {0.0, "E1", "0.0E+000"},
        {0.000123, "G", "0.000123"},
        {1.0 / 3.0, "G3", "0.333"},
        {0.1 + 0.2, "R", "0.30000000000000004"},
        {0.1 + 0.2, "G17", "0.30000000000000004"},
        {0.1f, "R", "0.1"},
        {1.0f / 3.0f, "R", "0.333333343"},
        {1234.5, "C",
         "\xC2\xA4"
         "1,234.50"},
        {-2.0, "C0",
         "(\xC2\xA4"
         "2)"},
    };
    ExpectAll(cases);
}

TEST(StandardNumberFormat, SpecialValuesIgnoreTheFormat) {
    // The rows cover a custom pattern and two standard letters; none of them may add decimals,
    // grouping or padding to the words.
    const StandardCase cases[] = {
        {std::nan(""), "0.00", "NaN"},
        {std::numeric_limits<double>::infinity(), "F2", "Infinity"},
        {-std::numeric_limits<float>::infinity(), "N0", "-Infinity"},
    };
    ExpectAll(cases);
}

TEST(StandardNumberFormat, RejectsLettersTheTypeDoesNotHave) {
    // D and X belong to integers and R to floating types, so the same letter can be valid for one
    // argument and refused for another. Q, Z and K are refused for the types tried here.
    const std::pair<FormatArg, const char*> cases[] = {
        {1.5, "D2"}, {1.5f, "X"}, {5, "R"}, {5, "Q"}, {1.5, "Z1"}, {5u, "K"},
    };
    for (const auto& [value, format] : cases)
        EXPECT_EQ(TryToString(value, format), std::nullopt) << format;
}

TEST(StandardNumberFormat, ThreeDigitPrecisionIsACustomPattern) {
    // Two digits are the longest precision read as such: F99 gives 99 decimals, the 5 and 98
    // zeros. With three digits the text becomes a pattern, and 1.5 rounds to 2 and fills "00" as
    // 02.
    EXPECT_EQ(TryToString(1.5, "F99"), "1.5" + std::string(98, '0'));
    // "F1" stays literal and the two zeros are digit placeholders.
    EXPECT_EQ(TryToString(1.5, "F100"), "F102");
}

}  // namespace
}  // namespace engine
