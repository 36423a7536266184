// TimeSpan text: the default form, the standard letters, custom specifiers and invalid formats.
#include <gtest/gtest.h>

#include "engine/text/TimeSpan.h"

namespace engine {
namespace {

TEST(TimeSpanFormat, DefaultForm) {
    // Days appear only when non-zero, and the fraction is either absent or a full seven digits.
    // MIN_VALUE is one tick larger in magnitude than MAX_VALUE, so its text cannot be made by
    // negating the tick count in 64 bits.
    const std::pair<TimeSpan, const char*> cases[] = {
        {TimeSpan::ZERO, "00:00:00"},
        {TimeSpan(1, 2, 3, 4), "1.02:03:04"},
        {-TimeSpan::FromSeconds(90), "-00:01:30"},
        {TimeSpan::FromHours(-36), "-1.12:00:00"},
        {TimeSpan::FromTicks(1), "00:00:00.0000001"},
        {TimeSpan::FromMilliseconds(1500), "00:00:01.5000000"},
        {TimeSpan::MAX_VALUE, "10675199.02:48:05.4775807"},
        {TimeSpan::MIN_VALUE, "-10675199.02:48:05.4775808"},
    };
    for (const auto& [span, expected] : cases) {
        EXPECT_EQ(span.ToString(), expected);
        // An empty format means the default form, not an empty result.
        EXPECT_EQ(span.TryToString(""), expected);
    }
}

TEST(TimeSpanFormat, FormatsComponentsWithoutSign) {
    struct Case {
        TimeSpan span;
        const char* format;
        const char* expected;
    };
    const TimeSpan s65 = TimeSpan::FromSeconds(65);
    // A tick is 100 ns, so this is 1.2345678 seconds, with a different digit in each fraction
    // place.
    const TimeSpan fraction = TimeSpan::FromTicks(12'345'678);
    // Specifiers print one component, not a total: 75 minutes with mm gives 15, and 27 hours with
    // hh gives 03. The sign is dropped. f cuts digits without rounding, so fff gives 234 from
    // 2345678, and F also drops trailing zeros. %m is needed because a lone m would be taken as a
    // standard letter. A backslash escapes a whole UTF-8 character, here two bytes.
    const Case cases[] = {
        {TimeSpan::FromSeconds(599.9), "mm\\:ss", "09:59"},
        {TimeSpan::FromMinutes(75), "mm\\:ss", "15:00"},
        {TimeSpan(3, 5, 7), "hh\\:mm\\:ss", "03:05:07"},
        {TimeSpan::FromHours(27), "hh\\:mm", "03:00"},
        {TimeSpan::FromHours(27), "d\\.hh", "1.03"},
        {TimeSpan::FromHours(27), "dd", "01"},
        {TimeSpan::FromSeconds(-65), "mm\\:ss", "01:05"},
        {s65, "m\\:ss", "1:05"},
        {s65, "%m", "1"},
        {s65, "mm' min 'ss' s'", "01 min 05 s"},
        {s65, "\"m:\"ss", "m:05"},
        {s65, "'it\\'s 'm", "it's 1"},
        {s65, "\\\xC3\xA9m",
         "\xC3\xA9"
         "1"},
        {fraction, "s\\.f", "1.2"},
        {fraction, "s\\.fff", "1.234"},
        {fraction, "s\\.fffffff", "1.2345678"},
        {TimeSpan::FromMilliseconds(1500), "ss\\.FFF", "01.5"},
        {TimeSpan::FromSeconds(1), "ssFFF", "01"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.span.TryToString(c.format), c.expected) << c.format;
}

TEST(TimeSpanFormat, StandardLetters) {
    struct Case {
        TimeSpan span;
        const char* format;
        const char* expected;
    };
    const TimeSpan span(1, 2, 3, 4, 500);
    // c and T match the default form. g leaves out zero days, does not pad hours and trims the
    // fraction; G always writes days, two-digit hours and seven decimals. Unlike custom patterns,
    // these letters keep the sign.
    const Case cases[] = {
        {span, "c", "1.02:03:04.5000000"},
        {span, "T", "1.02:03:04.5000000"},
        {span, "g", "1:2:03:04.5"},
        {span, "G", "1:02:03:04.5000000"},
        {-TimeSpan::FromSeconds(65), "g", "-0:01:05"},
        {TimeSpan::ZERO, "G", "0:00:00:00.0000000"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.span.TryToString(c.format), c.expected) << c.format;
}

TEST(TimeSpanFormat, RejectsInvalidFormats) {
    // Separators must be quoted or escaped, so a bare colon or space is an error. The others are
    // runs that are too long, an unclosed quote, a trailing backslash, a % without a specifier
    // after it, and single letters that are not standard formats.
    const char* formats[] = {
        "mm:ss", "mm ss", "hhh",  "mmm", "sss", "ffffffff", "FFFFFFFF", "ddddddddd",
        "'abc",  "'a\\",  "mm\\", "%",   "%%",  "%:",       "m",        "x",
    };
    for (const char* format : formats)
        EXPECT_EQ(TimeSpan::FromSeconds(65).TryToString(format), std::nullopt) << format;
}

}  // namespace
}  // namespace engine
