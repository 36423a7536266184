#include <gtest/gtest.h>

#include <ostream>

#include "sdk/core/NetworkHelper.h"

namespace {

using Brisko::AppSettingsData;
using Brisko::NetworkHelper;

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
    const char* expectedError;
};

void PrintTo(const BadBody& c, std::ostream* out) {
    *out << c.name;
}

class UndecodableBody : public ::testing::TestWithParam<BadBody> {};

TEST_P(UndecodableBody, IsAnErrorAndLeavesTheResultAlone) {
    AppSettingsData result;
    result.data = AppSettingsData::Data{};
    result.data->maxISAdUI = "before";
    std::string error;
    EXPECT_FALSE(NetworkHelper::DeserializeJsonContent(GetParam().body, result, error));
    EXPECT_EQ(error.rfind(GetParam().expectedError, 0), 0u) << error;
    ASSERT_TRUE(result.data);
    EXPECT_EQ(result.data->maxISAdUI, "before");
}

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

}  // namespace
