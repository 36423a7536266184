// The float conversions for standard libraries without them, held to this library's std results:
// every output byte, every error and every stop position must match.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "engine/text/NumberCharsFallback.h"

namespace engine {
namespace {

namespace fallback = number_chars_fallback;

// std::to_chars without a format picks the shorter of fixed and scientific text that still reads
// back as the same value, so the expected text comes from the library that builds the test.
template <class T>
std::string StdShortest(T value) {
    // 64 bytes leave ample room: the longest shortest form of a double, such as
    // -2.2250738585072014e-308, takes 24 characters.
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    // to_chars writes no terminating null, so the string has to be cut at result.ptr.
    return std::string(buffer, result.ptr);
}

template <class T>
std::string FallbackShortest(T value) {
    char buffer[64];
    const auto result = fallback::ShortestChars(buffer, buffer + sizeof buffer, value);
    // EXPECT rather than ASSERT, because a fatal assertion returns void and cannot be used in a
    // function that returns a string.
    EXPECT_EQ(result.ec, std::errc());
    return std::string(buffer, result.ptr);
}

// Joins hand-picked values with the powers of two T can hold. The exponent loop starts at
// min_exponent - digits, which is -1021 - 53 = -1074 for double and -125 - 24 = -149 for float,
// the smallest subnormals, and ends at 1023 or 127, the largest finite powers.
template <class T>
std::vector<T> NotableValues() {
    using L = std::numeric_limits<T>;
    // The decades around 1e-5 to 1e-4 and 1e15 to 1e22 lie where the choice between fixed and
    // scientific text can turn. Negative zero is written -T(0), since negating an integer 0 would
    // lose the sign.
    std::vector<T> values = {0,
                             -T(0),
                             1,
                             -1,
                             T(0.1),
                             T(0.3),
                             T(1) / 3,
                             T(2) / 3,
                             T(100),
                             T(123456),
                             T(1e7),
                             T(1e15),
                             T(1e16),
                             T(1e20),
                             T(1e21),
                             T(1e22),
                             T(1e-4),
                             T(1e-5),
                             T(1.5e-7),
                             T(0.001),
                             T(9.5),
                             T(0.125),
                             T(1234.5678),
                             L::max(),
                             L::lowest(),
                             L::min(),
                             L::denorm_min(),
                             L::epsilon(),
                             L::infinity(),
                             -L::infinity(),
                             L::quiet_NaN(),
                             -L::quiet_NaN()};
    // Powers of two: the gap below is half the gap above, where the nearest short form may not read back.
    for (int e = L::min_exponent - L::digits; e <= L::max_exponent - 1; ++e)
        values.push_back(std::ldexp(T(1), e));
    return values;
}

// Fills T from random bit patterns instead of a numeric range, so tiny, huge and subnormal
// exponents turn up as readily as ordinary ones. Bits must be an unsigned type of the same size as
// T, or the memcpy would read past it or leave it partly random.
template <class T, class Bits>
std::vector<T> RandomValues(int count) {
    // The fixed seed gives the same sequence on each run, so a failing value can be reproduced.
    std::mt19937_64 random(20270103);
    std::vector<T> values;
    while (static_cast<int>(values.size()) < count) {
        const Bits bits = static_cast<Bits>(random());
        T value;
        std::memcpy(&value, &bits, sizeof value);
        // Patterns with an exponent of all ones are infinities or NaNs. They are skipped without
        // counting, and the loop runs on until count finite values are collected.
        if (std::isfinite(value)) values.push_back(value);
    }
    return values;
}

TEST(NumberCharsFallback, ShortestDoubleMatchesStd) {
    std::vector<double> values = NotableValues<double>();
    for (double v : RandomValues<double, std::uint64_t>(20000))
        values.push_back(v);
    // ASSERT stops at the first mismatch, so a broken conversion does not print thousands of
    // failures.
    for (double v : values)
        ASSERT_EQ(FallbackShortest(v), StdShortest(v)) << "bits of " << StdShortest(v);
}

// Float needs its own run because the shortest digits depend on the type: 0.1f is "0.1" as a
// float, but widened to double it would need 0.10000000149011612.
TEST(NumberCharsFallback, ShortestFloatMatchesStd) {
    std::vector<float> values = NotableValues<float>();
    for (float v : RandomValues<float, std::uint32_t>(20000))
        values.push_back(v);
    for (float v : values)
        ASSERT_EQ(FallbackShortest(v), StdShortest(v));
}

// 0.125 needs five characters and the buffer has three. The result must follow the std::to_chars
// contract: value_too_large, with ptr at the end of the buffer and not at the point where writing
// stopped.
TEST(NumberCharsFallback, ShortestRefusesASmallBuffer) {
    char buffer[3];
    const auto result = fallback::ShortestChars(buffer, buffer + sizeof buffer, 0.125);
    EXPECT_EQ(result.ec, std::errc::value_too_large);
    EXPECT_EQ(result.ptr, buffer + sizeof buffer);
}

TEST(NumberCharsFallback, ScientificMatchesStd) {
    const double values[] = {0.0, 1.0, 0.5, 2.5, 0.1, 1.0 / 3, 1e300, 5e-324, 123456.789, 9.995, -0.0};
    // Precision 0 makes 2.5 an exact tie and makes 9.995 carry into a new digit, giving 1e+01.
    // Precision 780 runs past the 767 significant digits a double can have, so the tail must be
    // filled with zeros.
    const int precisions[] = {0, 1, 2, 6, 17, 40, 780};
    // The longest output here is a sign, one digit, a point, 780 decimals and a five-character
    // exponent, 788 bytes in all, so 1024 is enough.
    std::vector<char> mine(1024), theirs(1024);
    for (double v : values)
        for (int p : precisions) {
            const auto a = fallback::ScientificChars(mine.data(), mine.data() + mine.size(), v, p);
            const auto b = std::to_chars(theirs.data(), theirs.data() + theirs.size(), v,
                                         std::chars_format::scientific, p);
            ASSERT_EQ(std::string(mine.data(), a.ptr), std::string(theirs.data(), b.ptr)) << v << " at " << p;
        }
}

template <class T>
void ExpectParseMatchesStd(const std::string& text) {
    // Both results start at -7 because std::from_chars leaves its output untouched on failure. A
    // fallback that wrote a zero or an infinity along with its error would differ in the last
    // check.
    T mine = T(-7), theirs = T(-7);
    const auto a = fallback::ParseFloating(text.data(), text.data() + text.size(), mine);
    const auto b = std::from_chars(text.data(), text.data() + text.size(), theirs);
    EXPECT_EQ(a.ec, b.ec) << '"' << text << '"';
    EXPECT_EQ(a.ptr - text.data(), b.ptr - text.data()) << '"' << text << '"';
    // NaN never compares equal, so it is tested by kind. Other values are compared as text, which
    // tells -0 from 0 where == would not.
    if (std::isnan(theirs))
        EXPECT_TRUE(std::isnan(mine)) << '"' << text << '"';
    else
        EXPECT_EQ(StdShortest(mine), StdShortest(theirs)) << '"' << text << '"';
}

TEST(NumberCharsFallback, ParseMatchesStd) {
    // Many texts are only partly numeric and check the stop position: "1e" and "1e+" stop after
    // the 1, and "0x10" after the 0. "+1" and " 1" fail outright, since from_chars takes neither a
    // plus sign nor leading space. "4e38" overflows float but not double, and "1e-46" is below
    // half the smallest float subnormal.
    const char* texts[] = {"1.5",
                           "-0",
                           "0",
                           "3.14159",
                           "1e10",
                           "1E-10",
                           "-2.5e+3",
                           ".5",
                           "5.",
                           "1e",
                           "1e+",
                           "1.5xyz",
                           "0x10",
                           "abc",
                           "",
                           "-",
                           "+1",
                           " 1",
                           "inf",
                           "-inf",
                           "infinity",
                           "nan",
                           "1e400",
                           "-1e400",
                           "1e-400",
                           "4e-320",
                           "3e38",
                           "4e38",
                           "1e-45",
                           "1e-46",
                           "0.1000000000000000055511151231257827021181583404541015625",
                           "123456789012345678901234567890",
                           "00000000000000000000000001.0e0"};
    for (const char* text : texts) {
        ExpectParseMatchesStd<double>(text);
        ExpectParseMatchesStd<float>(text);
    }
}

}  // namespace
}  // namespace engine
