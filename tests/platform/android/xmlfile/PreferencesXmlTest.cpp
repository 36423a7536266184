/*
 * Pins down what ParsePreferencesXml makes of preference files: the typed value of each entry,
 * text decoding, and the exact error for broken input. Two kinds of failure are kept apart. A bad
 * value inside a well-formed file turns that one entry into an InvalidPreference, while a
 * malformed file gives an error with its line number and no values at all.
 */
#include <gtest/gtest.h>

#include <ostream>

#include <cmath>

#include "platform/android/xmlfile/PreferencesXml.h"

namespace {

using namespace platform::android;

// For input that must parse. EXPECT does not stop the test, so after a failure the returned map is
// still used and may lack entries.
PreferenceMap ParseOk(const std::string& xml) {
    PreferencesParseResult result = ParsePreferencesXml(xml);
    EXPECT_TRUE(result.Ok()) << result.error;
    return result.values;
}

TEST(PreferencesXml, ReadsEveryAndroidValueType) {
    PreferenceMap values = ParseOk(R"(<?xml version='1.0' encoding='utf-8' standalone='yes' ?>
<map>
    <string name="text">hello world</string>
    <int name="int" value="-42" />
    <long name="long" value="9000000000" />
    <float name="float" value="1.5" />
    <boolean name="yes" value="true" />
    <boolean name="no" value="false" />
    <set name="set">
        <string>a</string>
        <string>b</string>
    </set>
    <null name="nothing" />
    <string name="empty"></string>
    <string name="selfClosed" />
</map>
)");
    // Checked first, because operator[] below adds a key that is missing and would change the
    // size. The two strings inside the set are not entries of their own.
    EXPECT_EQ(values.size(), 10u);
    EXPECT_EQ(values["text"], PreferenceValue(std::string("hello world")));
    EXPECT_EQ(values["int"], PreferenceValue(std::int32_t{-42}));
    // Beyond the int limit of 2147483647, so the value must not pass through 32 bits.
    EXPECT_EQ(values["long"], PreferenceValue(std::int64_t{9000000000}));
    EXPECT_EQ(values["float"], PreferenceValue(1.5f));
    EXPECT_EQ(values["yes"], PreferenceValue(true));
    EXPECT_EQ(values["no"], PreferenceValue(false));
    EXPECT_EQ(values["set"], PreferenceValue(StringSet{{"a", "b"}}));
    // A null entry is kept as a stored monostate, not dropped.
    EXPECT_EQ(values["nothing"], PreferenceValue(std::monostate{}));
    // An element without content and a self-closed one both give an empty string, not a null.
    EXPECT_EQ(values["empty"], PreferenceValue(std::string()));
    EXPECT_EQ(values["selfClosed"], PreferenceValue(std::string()));
}

TEST(PreferencesXml, DecodesEntitiesAndKeepsWhitespaceOfStrings) {
    // Starts with a UTF-8 byte order mark and a comment, both of which must be skipped. The first
    // entry has an entity in its name as well as in its text.
    PreferenceMap values = ParseOk(
        "\xEF\xBB\xBF<map><!-- written by a CMP -->"
        "<string name=\"a&amp;b\">  &lt;x&gt; &quot;q&quot; &apos;s&apos; &#65;&#x42; &#xE9;\n</string>"
        "<string name='cdata'><![CDATA[<raw & text>]]></string></map>");
    // &#65; and the hexadecimal &#x42; become A and B, and &#xE9; becomes the two UTF-8 bytes C3
    // A9. The leading spaces and the final newline stay.
    EXPECT_EQ(values["a&b"], PreferenceValue(std::string("  <x> \"q\" 's' AB \xC3\xA9\n")));
    // Inside CDATA, < and & are plain characters, so nothing is decoded.
    EXPECT_EQ(values["cdata"], PreferenceValue(std::string("<raw & text>")));
}

TEST(PreferencesXml, LaterEntryOfTheSameNameWins) {
    // The two entries differ in type, so the later one must replace type and value together.
    PreferenceMap values = ParseOk(R"(<map><int name="k" value="1"/><string name="k">2</string></map>)");
    EXPECT_EQ(values["k"], PreferenceValue(std::string("2")));
}

TEST(PreferencesXml, BadValueMarksOnlyThatEntry) {
    PreferenceMap values = ParseOk(R"(<map>
<int name="bad" value="abc"/>
<int name="huge" value="3000000000"/>
<boolean name="maybe" value="yes"/>
<int name="noValue"/>
<double name="unknownType" value="1"/>
<string name="good">kept</string>
</map>)");
    for (const char* key : {"bad", "huge", "maybe", "noValue", "unknownType"}) {
        ASSERT_TRUE(std::holds_alternative<InvalidPreference>(values[key])) << key;
    }
    EXPECT_EQ(std::get<InvalidPreference>(values["bad"]).reason, "line 2: \"abc\" is not an int");
    // Comes after the broken entries, so parsing must go on past them.
    EXPECT_EQ(values["good"], PreferenceValue(std::string("kept")));
}

TEST(PreferencesXml, FloatsInJavasSpellings) {
    PreferenceMap values = ParseOk(
        R"(<map><float name="a" value="2.5f"/><float name="b" value="Infinity"/><float name="c" value="NaN"/><float name="d" value="-1e3"/></map>)");
    EXPECT_EQ(values["a"], PreferenceValue(2.5f));
    EXPECT_TRUE(std::isinf(std::get<float>(values["b"])));
    // NaN is not equal to itself, so an equality check could not pass here.
    EXPECT_TRUE(std::isnan(std::get<float>(values["c"])));
    EXPECT_EQ(values["d"], PreferenceValue(-1000.0f));
}

TEST(PreferencesXml, TextInTheDeclaredEncodingReadsAsUtf8) {
    // In ISO-8859-1 the single byte E9 is é; it must come out as C3 A9, in the entry's name as
    // well as in its text.
    PreferenceMap values = ParseOk(
        "<?xml version='1.0' encoding='ISO-8859-1'?><map><string name=\"caf\xE9\">\xE9t\xE9</string></map>");
    EXPECT_EQ(values["caf\xC3\xA9"], PreferenceValue(std::string("\xC3\xA9t\xC3\xA9")));
}

// The name becomes part of the test's name, so it may hold only letters and digits.
struct BadFile {
    const char* name;
    const char* xml;
    const char* expectedError;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of its raw
// content.
void PrintTo(const BadFile& c, std::ostream* out) {
    *out << c.name;
}

class MalformedPreferences : public ::testing::TestWithParam<BadFile> {};

TEST_P(MalformedPreferences, IsAnErrorWithItsLineAndNoValues) {
    PreferencesParseResult result = ParsePreferencesXml(GetParam().xml);
    EXPECT_FALSE(result.Ok());
    // Entries read before the error are dropped too, so a caller cannot mistake half a file for a
    // whole one.
    EXPECT_TRUE(result.values.empty());
    EXPECT_EQ(result.error, GetParam().expectedError);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MalformedPreferences,
    ::testing::Values(
        BadFile{"Empty", "", "line 1: expected the <map> element"},
        BadFile{"Garbage", "\x01\x02 not xml", "line 1: expected the <map> element"},
        BadFile{"Truncated", "<map>\n<string name=\"a\">x", "line 2: missing </string>"},
        BadFile{"Mismatched", "<map><int name=\"a\" value=\"1\"></map>", "line 1: </map> closes <int>"},
        BadFile{"WrongRoot", "<prefs/>", "line 1: the root element is <prefs>, not <map>"},
        BadFile{"NamelessEntry", "<map>\n\n<int value=\"1\"/></map>", "line 3: <int> without a name"},
        BadFile{"TwoRoots", "<map/><map/>", "line 1: unexpected text after the root element"},
        BadFile{"UnknownEntity", "<map><string name=\"a\">&nbsp;</string></map>",
                "line 1: unknown entity &nbsp;"},
        BadFile{"BareAmpersand", "<map><string name=\"a\">a & b</string></map>",
                "line 1: '&' that does not start an entity"},
        BadFile{"ZeroReference", "<map><string name=\"a\">&#0;</string></map>",
                "line 1: invalid character reference &#0;"},
        BadFile{"Doctype", "<!DOCTYPE map [<!ENTITY x \"y\">]><map/>",
                "line 1: DOCTYPE and other declarations are not supported"},
        BadFile{"DuplicateAttribute", "<map><int name=\"a\" name=\"b\" value=\"1\"/></map>",
                "line 1: attribute name given twice"},
        BadFile{"UnquotedAttribute", "<map><int name=a value=\"1\"/></map>",
                "line 1: expected a quoted attribute value"},
        BadFile{"TextInMap", "<map>stray<int name=\"a\" value=\"1\"/></map>",
                "line 1: text directly inside <map>"},
        BadFile{"UnterminatedComment", "<map><!-- x </map>", "line 1: unterminated comment"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PreferencesXml, DeepNestingIsRefusedNotRecursedInto) {
    // 100000 open elements, none closed. A parser recursing without a limit could run out of
    // stack; the error must name the depth, not a missing end tag.
    std::string xml = "<map>";
    for (int i = 0; i < 100000; ++i)
        xml += "<a>";
    PreferencesParseResult result = ParsePreferencesXml(xml);
    EXPECT_FALSE(result.Ok());
    EXPECT_EQ(result.error, "line 1: elements nested too deeply");
}

}  // namespace
