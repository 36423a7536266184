// Custom numeric patterns ("0.00", "#,##0", "0%", "0;(0)") through "{0:pattern}".
#include <gtest/gtest.h>

#include "engine/text/Format.h"

namespace engine {
namespace {

// The value keeps its own type, as a float and a double with the same digits may round
// differently.
struct PatternCase {
    FormatArg value;
    const char* pattern;
    const char* expected;
};

// The pattern is printed on failure, since all rows share this one assertion.
void ExpectAll(std::span<const PatternCase> cases) {
    for (const PatternCase& c : cases)
        EXPECT_EQ(TryToString(c.value, c.pattern), c.expected) << c.pattern;
}

// A 0 forces a digit and a # shows one only if it is significant, so 0.5 with "#.##" loses its
// leading zero and 0 with "#" gives empty text. Extra integer digits are never cut: 123 with "00"
// stays 123.
TEST(CustomNumberFormat, DigitPlaceholdersRoundHalfAwayFromZero) {
    const PatternCase cases[] = {
        {3.5, "0.00", "3.50"},
        {0.125, "0.00", "0.13"},
        {2.5, "0", "3"},
        {-2.5, "0", "-3"},
        {0.5, "0", "1"},
        {9.995, "0.00", "10.00"},
        {42, "0.00", "42.00"},
        {7, "00", "07"},
        {123, "00", "123"},
        {1234.5678, "#.##", "1234.57"},
        {0.5, "#.##", ".5"},
        {0, "#", ""},
        {1.2, "0.###", "1.2"},
        {1.23456, "0.###", "1.235"},
        {0.0, "0.00", "0.00"},
        // Rounded to zero, the sign goes.
        {-0.001, "0.00", "0.00"},
    };
    ExpectAll(cases);
}

// Ten decimals of 0.1f would read 0.1000000015 if the stored binary value were used directly.
TEST(CustomNumberFormat, FloatsRoundToTheirDigitsFirst) {
    // 1.005f is 1.00499999523...: its 7 digits read 1.005, which then rounds up.
    const PatternCase cases[] = {
        {1.005f, "0.00", "1.01"},
        {1.005, "0.00", "1.01"},
        {0.1f, "0.0000000000", "0.1000000000"},
    };
    ExpectAll(cases);
}

// A comma between digits groups them, while one directly before the decimal point divides by 1000:
// two turn 1500000 into 1.5. After the point they do nothing. Percent multiplies by 100 before
// rounding, so 0.256 becomes 25.6 and then 26.
TEST(CustomNumberFormat, GroupingScalingAndPercent) {
    const PatternCase cases[] = {
        {1234567.891, "#,##0.00", "1,234,567.89"},
        {-1234, "#,##0", "-1,234"},
        {5, "#,##0", "5"},
        {1500000, "0,,.0", "1.5"},
        {1500000, "0.0,,", "1500000.0"},
        {0.256, "0%", "26%"},
        {0.256, "0.0%", "25.6%"},
    };
    ExpectAll(cases);
}

// E+ writes the sign for positive exponents too, e for negative ones alone, and the zeros set the
// minimum exponent width. An E with no zero after it is plain text.
TEST(CustomNumberFormat, Exponents) {
    const PatternCase cases[] = {
        {12345, "0.00E+00", "1.23E+04"},
        {0.00012, "0.0e0", "1.2e-4"},
        {0.00012, "0.0E+000", "1.2E-004"},
        {0, "0.0E+0", "0.0E+0"},
        {5, "0E", "5E"},
    };
    ExpectAll(cases);
}

// The negative section supplies its own sign, hence "(5)"; if it is empty, the first section is
// used with a minus. The section is chosen again after rounding: 0.001 at one decimal is zero and
// takes the third section, and -0.001 falls back to the first when there is no third. A quoted
// semicolon doesn't split sections.
TEST(CustomNumberFormat, SectionsAndLiterals) {
    const PatternCase cases[] = {
        {5, "0;(0)", "5"},
        {-5, "0;(0)", "(5)"},
        {0, "0;(0);zero", "zero"},
        {0.001, "0.0;-0.0;zero", "zero"},
        {-0.001, "0.0;(0.0)", "0.0"},
        {-5, "0;;zero", "-5"},
        {5, "0' pts'", "5 pts"},
        {5, "0 \"m\"", "5 m"},
        {5, "\\#0", "#5"},
        {12, "Level 0", "Level 12"},
        {5, "'a;b' 0", "a;b 5"},
    };
    ExpectAll(cases);
}

}  // namespace
}  // namespace engine
