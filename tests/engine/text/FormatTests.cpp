// Composite formats: placeholders, braces, alignment, argument types and malformed input.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

#include "engine/text/Format.h"

namespace engine {
namespace {

// Doubled braces are paired from the left, so "{{{0}}}" is a literal brace, a placeholder and
// another literal brace. Alignment pads to a minimum width, on the left if positive and on the
// right if negative, and never truncates: "ab" at width 1 stays whole.
TEST(Format, Placeholders) {
    struct Case {
        const char* format;
        const char* expected;
    };
    const Case cases[] = {
        {"{0}", "7"},
        {"{1}{0}{1}", "ab7ab"},
        {"Score: {0} / {2:0.00}", "Score: 7 / 3.50"},
        {"{{0}}", "{0}"},
        {"{{{0}}}", "{7}"},
        {"a}}b", "a}b"},
        {"{0,5}|", "    7|"},
        {"{0,-5}|", "7    |"},
        {"{2,6:0.00}|", "  3.50|"},
        {"{1,1}", "ab"},
        {"{0 , -3 }|", "7  |"},
        {"{4,3}", "  \xC3\xA9"},                  // width counts characters, not bytes
        {"{3} {3:D2} {1:0.00}", "True True ab"},  // bools and strings ignore formats
        {"{5:mm\\:ss} {5}", "01:05 00:01:05.5000000"},
    };
    // 65.5 seconds: the custom pattern mm\:ss drops the half second, while the default form keeps
    // it with seven decimals.
    const TimeSpan span = TimeSpan::FromMilliseconds(65'500);
    for (const Case& c : cases) {
        const FormatResult result = TryFormat(c.format, 7, "ab", 3.5, true, "\xC3\xA9", span);
        EXPECT_EQ(result.text, c.expected) << c.format;
        EXPECT_TRUE(result.Ok()) << c.format;
    }
}

// A null C string formats as empty text, which leaves two adjacent bars in the result, and a char
// prints as a character, not as its code. The smallest 64-bit integer is included because its
// magnitude has no positive counterpart in that type.
TEST(Format, AcceptsEveryArgumentType) {
    const std::string text = "s";
    const char* none = nullptr;
    EXPECT_EQ(Format("{0}|{1}|{2}|{3}|{4}|{5}|{6}|{7}|{8}|{9}|{10}|{11}", 1, 2LL, 3u, 4.5f, 5.5, false, "c",
                     text, std::string_view("v"), none, 'x', std::numeric_limits<std::int64_t>::min()),
              "1|2|3|4.5|5.5|False|c|s|v||x|-9223372036854775808");
}

// Formatting doesn't stop at a bad placeholder: it is copied through and later ones are still
// filled in, so "{a {0}" gives "{a 7".
TEST(Format, LeavesBadPlaceholdersAsWritten) {
    struct Case {
        const char* format;
        const char* expected;
        FormatErrorCode code;
        // Offset in the format string of the offending brace: 4 for the {9} in "{0} {9} {0}".
        std::size_t position;
    };
    using enum FormatErrorCode;
    // Four arguments are passed, so index 4 is the first out of range. D2 is refused for the
    // double 1.5, and mm:ss for the time span because its colon isn't escaped.
    const Case cases[] = {
        {"{4}", "{4}", IndexOutOfRange, 0},
        {"{0} {9} {0}", "7 {9} 7", IndexOutOfRange, 4},
        {"a {0", "a {0", BadPlaceholder, 2},
        {"{", "{", BadPlaceholder, 0},
        {"{}", "{}", BadPlaceholder, 0},
        {"{x}", "{x}", BadPlaceholder, 0},
        {"{-1}", "{-1}", BadPlaceholder, 0},
        {"{0,}", "{0,}", BadPlaceholder, 0},
        {"{0,-}", "{0,-}", BadPlaceholder, 0},
        {"{0:0.00", "{0:0.00", BadPlaceholder, 0},
        {"{a {0}", "{a 7", BadPlaceholder, 0},
        {"{1000000000}", "{1000000000}", BadPlaceholder, 0},
        {"a } b", "a } b", UnmatchedBrace, 2},
        {"{2:D2}", "{2:D2}", BadValueFormat, 0},
        {"{3:mm:ss} {1}", "{3:mm:ss} ab", BadValueFormat, 0},
        // Only the first problem is reported.
        {"{9} }", "{9} }", IndexOutOfRange, 0},
    };
    for (const Case& c : cases) {
        const FormatResult result = TryFormat(c.format, 7, "ab", 1.5, TimeSpan::FromSeconds(5));
        EXPECT_EQ(result.text, c.expected) << c.format;
        EXPECT_EQ(result.error.code, c.code) << c.format;
        EXPECT_EQ(result.error.position, c.position) << c.format;
    }
}

// Doubled braces collapse even with no arguments, so a literal format must still escape them.
TEST(Format, WithoutArguments) {
    EXPECT_EQ(Format("no {{args}}"), "no {args}");
    EXPECT_EQ(TryFormat("{0}").error.code, FormatErrorCode::IndexOutOfRange);
}

}  // namespace
}  // namespace engine
