/*
 * Checks how the settings asset is read from JSON and how the shared instance is found on disk.
 * The parsing tests look at a load result, which holds either settings or an error text. The
 * lookup tests write assets into temporary directories, point HalcyraSettings at them and compare
 * the returned instance and the log lines. That instance and the directory list are static, so the
 * lookup fixture clears them around each test.
 */
#include <gtest/gtest.h>

#include <ostream>

#include <filesystem>

#include "engine/core/Log.h"
#include "sdk/ads/AdSettings.h"
#include "sdk/core/HalcyraSettings.h"
#include "sdk/core/HalcyraSettingsLoader.h"
#include "tests/sdk/support/TempDir.h"

namespace {

using namespace Brisko;

// The type's name followed by "s", as the line has always read.
const std::string FOUND_ERROR =
    "[HALCYRA][ERROR] Found 0 or multiple HalcyraSettingss in Resources folder. There should only be one.";

// Reads the real asset from the content directory, so an edit that breaks the file or drops ad
// units fails here.
TEST(SettingsAsset, PackagedAssetLoadsWithAdUnitsForBothPlatforms) {
    HalcyraSettingsLoadResult result = LoadHalcyraSettings(std::filesystem::path(TRAILTOWN_CONTENT_DIR) /
                                                           "resources" / "HalcyraSettings.json");
    ASSERT_TRUE(result.settings) << result.error;
    EXPECT_EQ(result.settings->gameSceneName, "GamePlay");
    ASSERT_TRUE(result.settings->adSettings);
    const AdSettings& ads = *result.settings->adSettings;
    EXPECT_TRUE(ads.hasInterstitial() && ads.hasRewarded() && ads.hasBanner());
    EXPECT_FALSE(ads.iOS_IS_AdUnitID.empty());
}

// Only one member is given, and the others must keep the defaults of a new object, such as a delay
// of 1.5 and an interval of 30. An adSettings object that is present gets its own defaults, while
// a missing one stays null, so callers must check the pointer.
TEST(SettingsAsset, LeftOutMembersKeepANewAssetsValues) {
    HalcyraSettingsLoadResult result =
        ParseHalcyraSettings(R"({"adSettings": {"AOS_IS_AdUnitID": "x"}})", "t");
    ASSERT_TRUE(result.settings) << result.error;
    const HalcyraSettings& s = *result.settings;
    EXPECT_TRUE(s.initializeOnLaunch);
    EXPECT_FLOAT_EQ(s.initializationDelay, 1.5f);
    EXPECT_EQ(s.logLevel, LogLevel::Warning);
    const AdSettings& ads = *s.adSettings;
    EXPECT_EQ(ads.AOS_IS_AdUnitID, "x");
    EXPECT_EQ(ads.adInitializationOrder, AdInitializationOrder::Banner_Inter_Reward);
    EXPECT_EQ(ads.bannerPosition, BannerPosition::BottomCenter);
    EXPECT_FLOAT_EQ(ads.interstitialInterval, 30.0f);
    EXPECT_EQ(ads.playOnInterstitialCount, 2);

    EXPECT_FALSE(ParseHalcyraSettings("{}", "t").settings->adSettings) << "no adSettings member: none";
}

// A number stands for the enum's value: 4 reads as Debug and 1 as TopCenter. A string is matched
// against the enumerator's name.
TEST(SettingsAsset, EnumsReadByNameOrByValue) {
    auto result = ParseHalcyraSettings(
        R"({"logLevel": 4, "adSettings": {"adInitializationOrder": "Reward_Banner_Inter", "bannerPosition": 1}})",
        "t");
    ASSERT_TRUE(result.settings) << result.error;
    EXPECT_EQ(result.settings->logLevel, LogLevel::Debug);
    EXPECT_EQ(result.settings->adSettings->adInitializationOrder, AdInitializationOrder::Reward_Banner_Inter);
    EXPECT_EQ(result.settings->adSettings->bannerPosition, BannerPosition::TopCenter);
}

// Reset does not give the same level as loading an asset that leaves logLevel out: here it is
// Info, there Warning. It also creates the ad settings that a plain "{}" would leave null.
TEST(SettingsAsset, ResetGivesInfoAndAFreshAdSettings) {
    HalcyraSettings settings;
    settings.logLevel = LogLevel::None;
    settings.gameKey = "k";
    settings.Reset();
    EXPECT_EQ(settings.logLevel, LogLevel::Info);
    EXPECT_TRUE(settings.gameKey.empty());
    ASSERT_TRUE(settings.adSettings);
    EXPECT_TRUE(settings.adSettings->AOS_IS_AdUnitID.empty());
}

// expectedError is only the start of the message, so a case can leave out the parser's own detail
// or the full list of enum names.
struct BadAsset {
    const char* name;
    const char* json;
    const char* expectedError;
};

void PrintTo(const BadAsset& c, std::ostream* out) {
    *out << c.name;
}

class MalformedAsset : public ::testing::TestWithParam<BadAsset> {};

TEST_P(MalformedAsset, IsAClearErrorNamingTheSourceAndMember) {
    HalcyraSettingsLoadResult result = ParseHalcyraSettings(GetParam().json, "res/HalcyraSettings.json");
    EXPECT_FALSE(result.settings);
    // rfind with position 0 can match only at the start, which makes this a starts-with test.
    EXPECT_EQ(result.error.rfind(GetParam().expectedError, 0), 0u) << result.error;
}

// Each message gives the source and, where one member is at fault, its path. Near misses are
// refused rather than ignored or converted: "30" in quotes is not a number, AOS_IS_AdUnitId
// differs from the real member only in its last letter, and 3000000000 is above 2147483647, the
// largest 32-bit int.
INSTANTIATE_TEST_SUITE_P(
    Cases, MalformedAsset,
    ::testing::Values(
        BadAsset{"NotJson", "{\"logLevel\": ", "res/HalcyraSettings.json: not valid JSON ("},
        BadAsset{"NotAnObject", "[1]", "res/HalcyraSettings.json: the settings asset must be a JSON object"},
        BadAsset{"WrongType", R"({"adSettings": {"interstitialInterval": "30"}})",
                 "res/HalcyraSettings.json: /adSettings/interstitialInterval: expected a number"},
        BadAsset{"UnknownMember", R"({"adSettings": {"AOS_IS_AdUnitId": "x"}})",
                 "res/HalcyraSettings.json: /adSettings/AOS_IS_AdUnitId: unknown member"},
        BadAsset{"UnknownEnumName", R"({"logLevel": "Verbose"})",
                 "res/HalcyraSettings.json: /logLevel: expected one of None, Error, Warning, Info, Debug"},
        BadAsset{"UndefinedEnumValue", R"({"adSettings": {"adInitializationOrder": 7}})",
                 "res/HalcyraSettings.json: /adSettings/adInitializationOrder: expected one of"},
        BadAsset{"IntOutOfRange", R"({"adSettings": {"playOnInterstitialCount": 3000000000}})",
                 "res/HalcyraSettings.json: /adSettings/playOnInterstitialCount: expected a whole number"},
        BadAsset{"AdSettingsNotObject", R"({"adSettings": true})",
                 "res/HalcyraSettings.json: /adSettings: expected an object"}),
    [](const auto& info) { return std::string(info.param.name); });

// A missing file comes back as an error text in the result, like malformed JSON, so callers have
// one way to handle both.
TEST(SettingsAsset, MissingFileIsAnError) {
    sdk_test::TempDir dir;
    HalcyraSettingsLoadResult result = LoadHalcyraSettings(dir.Path() / "HalcyraSettings.json");
    EXPECT_FALSE(result.settings);
    EXPECT_NE(result.error.find("does not exist"), std::string::npos) << result.error;
}

// An instance cached by an earlier test would hide the lookup, so it is dropped before as well as
// after each test. The directories are reset too, because the temporary ones vanish with the
// fixture.
class SettingsLookup : public ::testing::Test {
protected:
    void SetUp() override { HalcyraSettings::SetInstance(nullptr); }
    void TearDown() override {
        HalcyraSettings::SetInstance(nullptr);
        HalcyraSettings::SetResourceDirectories({});
    }
    sdk_test::TempDir a, b;
};

TEST_F(SettingsLookup, OneAssetIsFoundAndKeptForTheRun) {
    std::filesystem::path file = a.Write("HalcyraSettings.json", R"({"gameKey": "one"})");
    HalcyraSettings::SetResourceDirectories({a.Path(), b.Path()});
    engine::Log::Capture capture;
    auto first = HalcyraSettings::Instance();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->gameKey, "one");
    // With the file gone a second search could not succeed, so getting the same pointer again
    // proves that the instance was cached.
    std::filesystem::remove(file);
    EXPECT_EQ(HalcyraSettings::Instance(), first);
    EXPECT_TRUE(capture.Messages().empty());
}

// The first lookup misses, logs a plain line and widens the search; only when that fails too does
// the error follow. The miss is not remembered, so an asset written afterwards is picked up by the
// next call.
TEST_F(SettingsLookup, NoAssetSearchesAllThenReportsAndCachesNothing) {
    HalcyraSettings::SetResourceDirectories({a.Path()});
    engine::Log::Capture capture;
    EXPECT_FALSE(HalcyraSettings::Instance());
    ASSERT_EQ(capture.Entries().size(), 2u);
    EXPECT_EQ(capture.Entries()[0].type, engine::LogType::Log);
    EXPECT_EQ(capture.Entries()[0].message, "NOT found, search all");
    EXPECT_EQ(capture.Entries()[1].type, engine::LogType::Error);
    EXPECT_EQ(capture.Entries()[1].message, FOUND_ERROR);

    a.Write("HalcyraSettings.json", "{}");
    EXPECT_TRUE(HalcyraSettings::Instance()) << "a later call looks again";
}

// The asset lies two folders down, where the direct lookup does not see it. The wider search does,
// so the "search all" line appears without the error.
TEST_F(SettingsLookup, SearchAllFindsAnAssetInASubfolder) {
    a.Write("nested/deeper/HalcyraSettings.json", R"({"gameKey": "deep"})");
    HalcyraSettings::SetResourceDirectories({a.Path()});
    engine::Log::Capture capture;
    auto found = HalcyraSettings::Instance();
    ASSERT_TRUE(found);
    EXPECT_EQ(found->gameKey, "deep");
    EXPECT_EQ(capture.Messages(), std::vector<std::string>{"NOT found, search all"});
}

// Two direct hits are already too many, so the wider search is skipped and the error is the only
// line. Neither asset is picked, whatever the order of the directories.
TEST_F(SettingsLookup, TwoAssetsAreRefused) {
    a.Write("HalcyraSettings.json", "{}");
    b.Write("HalcyraSettings.json", "{}");
    HalcyraSettings::SetResourceDirectories({a.Path(), b.Path()});
    engine::Log::Capture capture;
    EXPECT_FALSE(HalcyraSettings::Instance());
    EXPECT_EQ(capture.Messages(), std::vector<std::string>{FOUND_ERROR});
}

// A file that fails to parse counts as not found: its own error comes first, then the wider search
// runs and ends with zero usable assets. Exactly three lines means that the parse error is logged
// once, although both searches cover the directory.
TEST_F(SettingsLookup, MalformedAssetIsReportedAndNotUsed) {
    std::filesystem::path file = a.Write("HalcyraSettings.json", R"({"logLevel": "Loud"})");
    HalcyraSettings::SetResourceDirectories({a.Path()});
    engine::Log::Capture capture;
    EXPECT_FALSE(HalcyraSettings::Instance());
    std::vector<std::string> lines = capture.Messages();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].rfind("[HALCYRA][ERROR] " + file.string() + ": /logLevel: expected one of", 0), 0u)
        << lines[0];
    EXPECT_EQ(lines[1], "NOT found, search all");
    EXPECT_EQ(lines[2], FOUND_ERROR);
}

}  // namespace
