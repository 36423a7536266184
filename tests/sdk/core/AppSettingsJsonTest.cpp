/*
 * Feeds JSON bodies straight to the settings decoder, with no server or client, and checks what
 * ends up in the result, the error text and the log. Three outcomes are kept apart: a body that
 * decodes, with or without a data record; a body that is refused with an error and leaves the
 * result untouched; and a single bad limit that is switched off with a warning while the rest is
 * used. The limit tests also capture the log, since the decoder still returns true for a bad limit
 * and reports it only there.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "sdk/core/NetworkHelper.h"
#include "tests/sdk/support/SettingsScope.h"

namespace {

using Brisko::AppSettingsData;
using Brisko::NetworkHelper;

// The version beside data and the nested extra inside it are unknown to the decoder and must not
// make it fail. The ten texts all differ, so two members swapped by mistake would break the
// comparison.
TEST(DeserializeJsonContent, MatchesMembersByNameAndIgnoresUnknownOnes) {
    AppSettingsData result;
    std::string error;
    ASSERT_TRUE(NetworkHelper::DeserializeJsonContent(
        R"({"version": 3, "data": {"maxISAdUI": "is", "maxRVAdUI": "rv", "maxBNAdUI": "bn", "apsAppId": "app",
            "apsISId": "a-is", "apsRVId": "a-rv", "apsBNId": "a-bn", "playOnKey": "po", "storeId": "st",
            "advertyKey": "ad", "extra": {"nested": [1, 2]}}})",
        result, error))
        << error;
    ASSERT_TRUE(result.data);
    AppSettingsData::Data expected{"is", "rv", "bn", "app", "a-is", "a-rv", "a-bn", "po", "st", "ad"};
    EXPECT_EQ(*result.data, expected);
}

// An explicit null counts as a missing member, not as a wrong type, so neither causes an error.
TEST(DeserializeJsonContent, MissingAndNullMembersStayEmpty) {
    AppSettingsData result;
    std::string error;
    ASSERT_TRUE(NetworkHelper::DeserializeJsonContent(R"({"data": {"maxISAdUI": "is", "maxRVAdUI": null}})",
                                                      result, error));
    ASSERT_TRUE(result.data);
    EXPECT_EQ(result.data->maxISAdUI, "is");
    EXPECT_TRUE(result.data->maxRVAdUI.empty());
    EXPECT_TRUE(result.data->maxBNAdUI.empty());
}

TEST(DeserializeJsonContent, NoDataRecordDecodesWithoutOne) {
    // Names are case-sensitive, so "Data" is just an unknown member and the third body counts as
    // having no record. Decoding still succeeds; telling a missing record from a usable answer is
    // left to the caller.
    for (const char* body : {"{}", R"({"data": null})", R"({"Data": {"maxISAdUI": "case matters"}})"}) {
        AppSettingsData result;
        std::string error;
        ASSERT_TRUE(NetworkHelper::DeserializeJsonContent(body, result, error)) << body << ": " << error;
        EXPECT_FALSE(result.data) << body;
    }
}

struct BadBody {
    const char* name;
    const char* body;
    // Only the start of the error; whatever the decoder adds after it is not compared.
    const char* expectedError;
};

void PrintTo(const BadBody& c, std::ostream* out) {
    *out << c.name;
}

class UndecodableBody : public ::testing::TestWithParam<BadBody> {};

TEST_P(UndecodableBody, IsAnErrorAndLeavesTheResultAlone) {
    AppSettingsData result;
    // Filled beforehand so that a decoder which cleared or partly wrote the result before failing
    // would be noticed.
    result.data = AppSettingsData::Data{};
    result.data->maxISAdUI = "before";
    std::string error;
    EXPECT_FALSE(NetworkHelper::DeserializeJsonContent(GetParam().body, result, error));
    EXPECT_EQ(error.rfind(GetParam().expectedError, 0), 0u) << error;
    ASSERT_TRUE(result.data);
    EXPECT_EQ(result.data->maxISAdUI, "before");
}

// The first four bodies are not valid JSON at all; the byte 0xFF never occurs in UTF-8. The last
// three parse but have the wrong shape. A text member of the wrong type rejects the whole answer,
// whereas a bad limit, tested below, costs only itself.
INSTANTIATE_TEST_SUITE_P(
    Cases, UndecodableBody,
    ::testing::Values(
        BadBody{"Empty", "", "the answer is not valid JSON ("},
        BadBody{"Truncated", R"({"data": {"maxISAdUI": "x)", "the answer is not valid JSON ("},
        BadBody{"Html", "<html>502</html>", "the answer is not valid JSON ("},
        BadBody{"BadUtf8", "{\"data\": {\"maxISAdUI\": \"\xff\"}}", "the answer is not valid JSON ("},
        BadBody{"Array", "[]", "the answer is not a JSON object"},
        BadBody{"DataNotObject", R"({"data": "x"})", "the member data is not an object"},
        BadBody{"MemberNotText", R"({"data": {"maxBNAdUI": 5}})", "the member data.maxBNAdUI is not text"}),
    [](const auto& info) { return std::string(info.param.name); });

// One member of the interstitial limits in an otherwise good answer: its value, or a warning naming it
// and the limit off, and the rest of the answer used either way.
struct LimitCase {
    const char* name;
    const char* member;
    // Pasted into the body unchanged, so the quotes of a text value have to be included here.
    const char* json;     // the member's value as written in the answer
    double expected;      // the decoded limit, 0 = off
    const char* problem;  // the warning's reason; null: none
};

void PrintTo(const LimitCase& c, std::ostream* out) {
    *out << c.name;
}

// Brings the four limits to one return type so that a single check can serve them all. A name that
// matches none of the first three reads interstitialMinCompletedLevel, so a misspelt member would
// be checked against that field.
double Limit(const AppSettingsData::Data& data, const std::string& member) {
    if (member == "interstitialMaxPerSession") return data.interstitialMaxPerSession;
    if (member == "interstitialMaxPerDay") return data.interstitialMaxPerDay;
    if (member == "interstitialCooldownAfterRewardedSeconds")
        return data.interstitialCooldownAfterRewardedSeconds;
    return data.interstitialMinCompletedLevel;
}

class LimitMember : public ::testing::TestWithParam<LimitCase> {
protected:
    sdk_test::SettingsScope scope_{Brisko::LogLevel::Debug};
    engine::Log::Capture capture_;
};

TEST_P(LimitMember, DecodesOrIsLoggedAndOffWithoutLosingTheRest) {
    const LimitCase& c = GetParam();
    // The raw string ends with the opening quote of the member's name. The NumberAsText case gives
    // {"data": {"maxISAdUI": "is", "interstitialMaxPerDay": "12"}}.
    std::string body = std::string(R"({"data": {"maxISAdUI": "is", ")") + c.member + "\": " + c.json + "}}";
    AppSettingsData result;
    std::string error;
    ASSERT_TRUE(NetworkHelper::DeserializeJsonContent(body, result, error)) << error;
    ASSERT_TRUE(result.data);
    EXPECT_EQ(result.data->maxISAdUI, "is");
    EXPECT_FLOAT_EQ(Limit(*result.data, c.member), c.expected);
    std::vector<std::string> warnings;
    for (const std::string& m : capture_.Messages())
        if (m.rfind("[HALCYRA][WARN]", 0) == 0) warnings.push_back(m);
    if (c.problem) {
        // Comparing the whole vector also demands that there is exactly one warning.
        EXPECT_EQ(warnings,
                  std::vector<std::string>{std::string("[HALCYRA][WARN] Ignoring the app setting data.") +
                                           c.member + ": " + c.problem + "; that limit is off."});
    } else {
        // The streamed part is evaluated only when the check fails, and then the vector has a
        // first element.
        EXPECT_TRUE(warnings.empty()) << warnings.front();
    }
}

// Null, zero and negative values switch a limit off silently, so -2 gives 0 without a warning,
// while 2.5 for a count gives 0 with one. 5.0 passes as the whole number 5. The text "12" is
// accepted but " 3" is not, because of its leading space. 3000000000 exceeds 2147483647, the
// largest signed 32-bit integer, and 1e300 exceeds the range of a float.
INSTANTIATE_TEST_SUITE_P(
    Cases, LimitMember,
    ::testing::Values(
        LimitCase{"Number", "interstitialMaxPerSession", "3", 3, nullptr},
        LimitCase{"NumberAsText", "interstitialMaxPerDay", R"("12")", 12, nullptr},
        LimitCase{"WholeFloat", "interstitialMinCompletedLevel", "5.0", 5, nullptr},
        LimitCase{"FractionalSeconds", "interstitialCooldownAfterRewardedSeconds", "12.5", 12.5, nullptr},
        LimitCase{"SecondsAsText", "interstitialCooldownAfterRewardedSeconds", R"("90")", 90, nullptr},
        LimitCase{"Null", "interstitialMaxPerDay", "null", 0, nullptr},
        LimitCase{"Zero", "interstitialMaxPerSession", "0", 0, nullptr},
        LimitCase{"Negative", "interstitialMaxPerDay", "-2", 0, nullptr},
        LimitCase{"NegativeSeconds", "interstitialCooldownAfterRewardedSeconds", "-0.5", 0, nullptr},
        LimitCase{"Fraction", "interstitialMaxPerSession", "2.5", 0, "not a whole number"},
        LimitCase{"Bool", "interstitialMaxPerDay", "true", 0, "not a number"},
        LimitCase{"Words", "interstitialMinCompletedLevel", R"("ten")", 0, "not a number"},
        LimitCase{"TextWithSpace", "interstitialMaxPerDay", R"(" 3")", 0, "not a number"},
        LimitCase{"EmptyText", "interstitialMaxPerDay", R"("")", 0, "not a number"},
        LimitCase{"Object", "interstitialMaxPerSession", R"({"max": 3})", 0, "not a number"},
        LimitCase{"Array", "interstitialCooldownAfterRewardedSeconds", "[30]", 0, "not a number"},
        LimitCase{"InfinityAsText", "interstitialCooldownAfterRewardedSeconds", R"("inf")", 0,
                  "not a finite number"},
        LimitCase{"NaNAsText", "interstitialMaxPerDay", R"("nan")", 0, "not a finite number"},
        LimitCase{"TooLarge", "interstitialMaxPerDay", "3000000000", 0, "too large"},
        LimitCase{"HugeSeconds", "interstitialCooldownAfterRewardedSeconds", "1e300", 0, "too large"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
