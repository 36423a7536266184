// What "{0}" prints for numbers and bools: 7 significant digits for floats, 15 for doubles.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/text/Format.h"

namespace engine {
namespace {

// The C++ type of the literal decides which digit count applies, so the f suffix in a row matters:
// 1.0f / 3.0f and 1.0 / 3.0 expect different text.
struct TextCase {
    FormatArg value;
    const char* expected;
};

TEST(NumberText, FloatKeepsSevenDigits) {
    // Plain digits are used up to seven integer digits: 1234567 stays as it is, while 1e7 has
    // eight and becomes 1E+07. On the small side 0.0001 is still plain and 1e-5 is not. Negative
    // zero loses its sign.
    const TextCase cases[] = {
        {1.0f / 3.0f, "0.3333333"},
        {0.1f, "0.1"},
        {5.0f, "5"},
        {-0.5f, "-0.5"},
        {3.5f, "3.5"},
        {0.0001f, "0.0001"},
        {1e-5f, "1E-05"},
        {1234567.0f, "1234567"},
        {1e7f, "1E+07"},
        {1e8f, "1E+08"},
        {123456789.0f, "1.234568E+08"},
        {std::numeric_limits<float>::max(), "3.402823E+38"},
        {-0.0f, "0"},
    };
    for (const TextCase& c : cases)
        EXPECT_EQ(ToString(c.value), c.expected) << c.value.floating;
}

TEST(NumberText, DoubleKeepsFifteenDigits) {
    // 0.1 + 0.2 is 0.30000000000000004 as a double, and rounding to 15 digits leaves 0.3. The
    // switch to an exponent comes at 1e15, the first value with sixteen integer digits.
    const TextCase cases[] = {
        {1.0 / 3.0, "0.333333333333333"},
        {0.1 + 0.2, "0.3"},
        {1.5e20, "1.5E+20"},
        {123456789012345.0, "123456789012345"},
        {1e15, "1E+15"},
        {-1.234e-5, "-1.234E-05"},
        {std::numeric_limits<double>::max(), "1.79769313486232E+308"},
        {std::numeric_limits<double>::denorm_min(), "4.94065645841247E-324"},
        // An exact tie at the sixteenth digit goes away from zero.
        {1000000000000005.0, "1.00000000000001E+15"},
    };
    for (const TextCase& c : cases)
        EXPECT_EQ(ToString(c.value), c.expected) << c.value.floating;
}

TEST(NumberText, SpecialValuesAndOtherTypes) {
    // The smallest long long is listed because its magnitude, 9223372036854775808, does not fit a
    // positive long long, so printing by negating first would overflow. The largest unsigned long
    // long must not pass through a signed type.
    const TextCase cases[] = {
        {std::nan(""), "NaN"},
        {std::numeric_limits<float>::infinity(), "Infinity"},
        {-std::numeric_limits<double>::infinity(), "-Infinity"},
        {true, "True"},
        {false, "False"},
        {-42, "-42"},
        {std::numeric_limits<long long>::min(), "-9223372036854775808"},
        {std::numeric_limits<unsigned long long>::max(), "18446744073709551615"},
    };
    for (const TextCase& c : cases)
        EXPECT_EQ(ToString(c.value), c.expected);
}

}  // namespace
}  // namespace engine
