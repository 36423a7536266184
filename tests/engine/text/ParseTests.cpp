// Parsing numbers from text that may be garbage (stored time stamps, settings).
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/text/Parse.h"

namespace engine {
namespace {

TEST(Parse, Long) {
    // Surrounding whitespace and one leading sign are accepted, but nothing may stand between the
    // sign and the digits. The rows at the limits pair the last value that fits with the first
    // that does not: overflow gives nullopt, never a clamped number.
    const std::pair<const char*, std::optional<long long>> cases[] = {
        {"  42 ", 42},
        {"-7", -7},
        {"+5", 5},
        {"\t9\r\n", 9},
        {"007", 7},
        {"638712345678901234", 638712345678901234LL},
        {"9223372036854775807", std::numeric_limits<long long>::max()},
        {"-9223372036854775808", std::numeric_limits<long long>::min()},
        {"9223372036854775808", std::nullopt},
        {"-9223372036854775809", std::nullopt},
        {"99999999999999999999", std::nullopt},
        {"12a", std::nullopt},
        {"", std::nullopt},
        {"   ", std::nullopt},
        {"-", std::nullopt},
        {"- 7", std::nullopt},
        {"+-1", std::nullopt},
        {"1 2", std::nullopt},
        {"1.0", std::nullopt},
        {"1e3", std::nullopt},
        {"1,000", std::nullopt},
        {"0x10", std::nullopt},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(ParseLong(text), expected) << '"' << text << '"';
}

// 2147483648 and -2147483649 still fit a long long, so these rows fail if the int version narrows
// the value without checking its range first.
TEST(Parse, IntRange) {
    const std::pair<const char*, std::optional<int>> cases[] = {
        {" 12 ", 12},
        {"2147483647", std::numeric_limits<int>::max()},
        {"-2147483648", std::numeric_limits<int>::min()},
        {"2147483648", std::nullopt},
        {"-2147483649", std::nullopt},
        {"12a", std::nullopt},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(ParseInt(text), expected) << '"' << text << '"';
}

TEST(Parse, Double) {
    // Commas are dropped once a digit has been seen, so "1,5" reads as 15, but ",5" is refused.
    // The two ends differ: "1e-400" underflows to 0, while "1e400" gives nullopt. The words are
    // case-sensitive: "Infinity" is read and "nan" is not.
    const std::pair<const char*, std::optional<double>> cases[] = {
        {"3.25", 3.25},
        {" -1.5 ", -1.5},
        {"1,234.5", 1234.5},
        {"1,5", 15.0},  // separators are not checked for position
        {"1e3", 1000.0},
        {"2.5E-1", 0.25},
        {"-2e+2", -200.0},
        {".5", 0.5},
        {"5.", 5.0},
        {"0.1", 0.1},
        {"1e-400", 0.0},
        {"1e400", std::nullopt},
        {"1e99999999999", std::nullopt},
        {"1e", std::nullopt},
        {"e5", std::nullopt},
        {".", std::nullopt},
        {"", std::nullopt},
        {",5", std::nullopt},
        {"1.2.3", std::nullopt},
        {"1.5f", std::nullopt},
        {"nan", std::nullopt},
        {"Infinity", std::numeric_limits<double>::infinity()},
        {" -Infinity ", -std::numeric_limits<double>::infinity()},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(ParseDouble(text), expected) << '"' << text << '"';
    // NaN cannot sit in the table, because an optional holding NaN does not equal another one and
    // the row would always fail.
    const std::optional<double> nan = ParseDouble("NaN");
    ASSERT_TRUE(nan.has_value());
    EXPECT_TRUE(std::isnan(*nan));
}

TEST(Parse, Float) {
    // 1e39 fits a double but not a float, so the range must be checked against float.
    // "3.4028235e38" is not the exact maximum but rounds to it and must be accepted. "1e-50" is
    // below the smallest subnormal and becomes 0.
    const std::pair<const char*, std::optional<float>> cases[] = {
        {"1.5", 1.5f},
        {"0.1", 0.1f},
        {"3.4028235e38", std::numeric_limits<float>::max()},
        {"1e39", std::nullopt},
        {"-1e39", std::nullopt},
        {"1e-50", 0.0f},
        {"garbage", std::nullopt},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(ParseFloat(text), expected) << '"' << text << '"';
}

}  // namespace
}  // namespace engine
