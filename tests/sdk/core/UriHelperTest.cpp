/*
 * Checks how addresses are parsed, joined with paths and extended with query pairs. The cases are
 * rows of text, and each parameterised test compares the ToString() of its result with the text
 * its row expects. Rows with a base address go through Parse() first, which throws on a bad base,
 * so a mistake in a row is not taken for a wrong result. The tests share no state and can run in
 * any order.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "sdk/core/UriHelper.h"

namespace {

using Brisko::Uri;
using Brisko::UriHelper;

Uri Parse(const char* text) {
    std::optional<Uri> uri = UriHelper::CreateUri(text);
    if (!uri) throw std::runtime_error(std::string("not a URI: ") + text);
    return *uri;
}

struct ParseCase {
    const char* input;
    const char* expected;
};

// GoogleTest finds this overload through the namespace of ParseCase and shows the input text for a
// failing row instead of the raw bytes of the struct.
void PrintTo(const ParseCase& c, std::ostream* out) {
    *out << c.input;
}

class UriParse : public ::testing::TestWithParam<ParseCase> {};

TEST_P(UriParse, GivesTheAbsoluteForm) {
    EXPECT_EQ(Parse(GetParam().input).ToString(), GetParam().expected);
}

// Scheme and host become lower case, while path, query and fragment keep theirs. A missing path
// becomes "/", an explicit port stays even when it is the scheme's default, and an empty query
// keeps its "?". Cases are named by index because test names cannot hold characters such as ":" or
// "/".
INSTANTIATE_TEST_SUITE_P(Cases, UriParse,
                         ::testing::Values(ParseCase{"http://host", "http://host/"},
                                           ParseCase{"HTTPS://Example.COM:8443/A/b?Q=1#F",
                                                     "https://example.com:8443/A/b?Q=1#F"},
                                           ParseCase{"http://user@HOST/x", "http://user@host/x"},
                                           ParseCase{"http://[::1]:80/p", "http://[::1]:80/p"},
                                           ParseCase{"http://h/p?", "http://h/p?"}),
                         [](const auto& info) { return "Case" + std::to_string(info.index); });

class UriReject : public ::testing::TestWithParam<const char*> {};

// Calls Uri::Parse directly because it also gives the reason, which must not be empty when parsing
// fails.
TEST_P(UriReject, IsNotAUri) {
    std::string error;
    EXPECT_FALSE(Uri::Parse(GetParam(), &error));
    EXPECT_FALSE(error.empty());
}

// The rows cover a missing scheme, a single slash, an empty host, a port above 65535 or with a
// letter in it, a space or newline in the path, a scheme that starts with a digit, and an unclosed
// bracket.
INSTANTIATE_TEST_SUITE_P(Cases, UriReject,
                         ::testing::Values("", "host/path", "/relative", "http:/x", "http://", "http://:80/",
                                           "http://h:99999/", "http://h:8a/", "http://h/a b", "http://h/\n",
                                           "1http://h/", "http://[::1/"),
                         [](const auto& info) { return "Case" + std::to_string(info.index); });

struct PathCase {
    const char* base;
    const char* path;
    const char* expected;
};

void PrintTo(const PathCase& c, std::ostream* out) {
    *out << c.base << " + " << c.path;
}

class UriAddPath : public ::testing::TestWithParam<PathCase> {};

TEST_P(UriAddPath, JoinsWithExactlyOneSlash) {
    EXPECT_EQ(UriHelper::AddPath(Parse(GetParam().base), GetParam().path).ToString(), GetParam().expected);
}

// Slashes at the joint shrink to one, but those inside the added path stay: "base///" and "///a/b"
// give "base/a/b". The path goes in front of an existing query, and an empty path still adds the
// closing slash.
INSTANTIATE_TEST_SUITE_P(Cases, UriAddPath,
                         ::testing::Values(PathCase{"http://h", "a", "http://h/a"},
                                           PathCase{"http://h/", "/a", "http://h/a"},
                                           PathCase{"http://h/base///", "///a/b", "http://h/base/a/b"},
                                           PathCase{"http://h/base?q=1", "a", "http://h/base/a?q=1"},
                                           PathCase{"http://h/base", "", "http://h/base/"}),
                         [](const auto& info) { return "Case" + std::to_string(info.index); });

// When the first text is not a URI the result is empty, and the paths are not looked at.
TEST(UriHelper, CreateUriWithPathsAddsThemInOrder) {
    EXPECT_EQ(UriHelper::CreateUri("http://h/", {"appInfo/", "/mobileClient"})->ToString(),
              "http://h/appInfo/mobileClient");
    EXPECT_FALSE(UriHelper::CreateUri("not a uri", {"a"}));
}

struct QueryCase {
    const char* base;
    const char* key;
    const char* value;
    const char* expected;
};

void PrintTo(const QueryCase& c, std::ostream* out) {
    *out << c.key << "=" << c.value;
}

class UriAddQuery : public ::testing::TestWithParam<QueryCase> {};

// AddQuery returns a new Uri; the base is compared with a fresh parse to show that it was left
// alone.
TEST_P(UriAddQuery, AppendsOneEncodedPair) {
    Uri base = Parse(GetParam().base);
    Uri result = UriHelper::AddQuery(base, GetParam().key, GetParam().value);
    EXPECT_EQ(result.ToString(), GetParam().expected);
    EXPECT_EQ(base.ToString(), Parse(GetParam().base).ToString()) << "the input is unchanged";
}

// The first pair follows "?", later ones "&", and both go before a fragment. Letters, digits and ~
// - . _ stay as they are, and other bytes become %XX one at a time, so the two UTF-8 bytes C3 A9
// give %C3%A9. Keys are encoded too, and an empty value keeps its "=".
INSTANTIATE_TEST_SUITE_P(
    Cases, UriAddQuery,
    ::testing::Values(QueryCase{"http://h/p", "platform", "android", "http://h/p?platform=android"},
                      QueryCase{"http://h/p?platform=android", "bundleId", "com.trailtown.game",
                                "http://h/p?platform=android&bundleId=com.trailtown.game"},
                      QueryCase{"http://h/p#frag", "k", "v", "http://h/p?k=v#frag"},
                      // Outside text cannot add parameters, start a fragment or break the address.
                      QueryCase{"http://h/p", "bundleId", "a&platform=ios",
                                "http://h/p?bundleId=a%26platform%3Dios"},
                      QueryCase{"http://h/p", "bundleId", "x#y?z w/", "http://h/p?bundleId=x%23y%3Fz%20w%2F"},
                      QueryCase{"http://h/p", "b", "\xC3\xA9~-._", "http://h/p?b=%C3%A9~-._"},
                      QueryCase{"http://h/p", "a b", "", "http://h/p?a%20b="}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

}  // namespace
