// The consent stand-in's keys, written into a real preferences file and read back as the SDK and
// the ad partners read them.
#include <gtest/gtest.h>

#include <filesystem>
#include <random>

#include "platform/android/xmlfile/XmlFileAndroidBridge.h"
#include "platform/consent/TcDecoder.h"
#include "platform/consent/standin/ConsentManagerStandIn.h"

namespace platform::consent {
namespace {

namespace fs = std::filesystem;
using android::PreferenceValue;

constexpr std::int64_t NOW = 17'000'000'000;

// Bits count from 0, so these are purposes 1 and 7 and legitimate interest for purpose 2. The
// table expects them as "10000010000" and "01000000000".
ConsentDecision Chosen() {
    ConsentDecision d;
    d.purposesConsent.set(0).set(6);  // store/access, measure ad performance
    d.purposesLegitimateInterest.set(1);
    d.vendorsConsent = true;
    return d;
}

// The expected texts have one character per id, with id 1 on the left. Purposes come out as 11
// characters whatever is set, whereas the vendor text ends at the highest id with consent and is
// empty when there is none.
struct Answer {
    std::string name;
    ConsentDecision decision;
    std::string purposeConsents;
    std::string purposeLegitimateInterests;
    std::string specialFeatures;
    std::string vendorConsents;
};

class ConsentManagerStandInStores : public ::testing::TestWithParam<Answer> {
protected:
    // The random number keeps runs at the same time out of each other's folder. The folder isn't
    // created here, so the first write has to succeed without it.
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("trailtown-cmp-" + std::to_string(std::random_device()()));
        file_ = dir_ / "prefs.xml";
        bridge_ = std::make_shared<android::XmlFileAndroidBridge>(android::AndroidBridgeSettings{file_});
    }
    void TearDown() override { fs::remove_all(dir_); }
    // A missing key turns into an InvalidPreference, which equals none of the expected values, so
    // it shows up as a failed comparison in the test and not as a crash.
    PreferenceValue Read(const std::string& key) {
        android::PreferenceLookup lookup = bridge_->FindDefaultSharedPreference(key);
        EXPECT_TRUE(lookup.error.empty()) << lookup.error;
        return lookup.value.value_or(android::InvalidPreference{"missing"});
    }

    fs::path dir_, file_;
    std::shared_ptr<android::XmlFileAndroidBridge> bridge_;
};

TEST_P(ConsentManagerStandInStores, TheKeysOfTheCmpApiAndAMatchingTcString) {
    const Answer& a = GetParam();
    // An empty string means success, here and from Store. This key goes in first so that Store has
    // something of the game's it could overwrite.
    ASSERT_EQ(bridge_->PutDefaultSharedPreferences({{"game.level", std::int32_t{12}}}), "");
    ConsentManagerStandIn cmp(bridge_);
    ASSERT_EQ(cmp.Store(a.decision, NOW), "");

    EXPECT_EQ(Read("game.level"), PreferenceValue(std::int32_t{12})) << "other keys are kept";
    // The comparison covers the type too: the text "300" would not equal the integer 300.
    EXPECT_EQ(Read("IABTCF_CmpSdkID"), PreferenceValue(std::int32_t{300}));
    EXPECT_EQ(Read("IABTCF_CmpSdkVersion"), PreferenceValue(std::int32_t{1}));
    EXPECT_EQ(Read("IABTCF_PolicyVersion"), PreferenceValue(std::int32_t{5}));
    EXPECT_EQ(Read("IABTCF_gdprApplies"), PreferenceValue(std::int32_t{1}));
    EXPECT_EQ(Read("IABTCF_PublisherCC"), PreferenceValue(std::string("DE")));
    EXPECT_EQ(Read("IABTCF_PurposeOneTreatment"), PreferenceValue(std::int32_t{0}));
    EXPECT_EQ(Read("IABTCF_UseNonStandardTexts"), PreferenceValue(std::int32_t{0}));
    EXPECT_EQ(Read("IABTCF_PurposeConsents"), PreferenceValue(a.purposeConsents));
    EXPECT_EQ(Read("IABTCF_PurposeLegitimateInterests"), PreferenceValue(a.purposeLegitimateInterests));
    EXPECT_EQ(Read("IABTCF_SpecialFeaturesOptIns"), PreferenceValue(a.specialFeatures));
    EXPECT_EQ(Read("IABTCF_VendorConsents"), PreferenceValue(a.vendorConsents));

    PreferenceValue tc = Read("IABTCF_TCString");
    // Must come before std::get, which throws when the value holds another type.
    ASSERT_TRUE(std::holds_alternative<std::string>(tc));
    TcDecodeResult decoded = DecodeTcString(std::get<std::string>(tc));
    ASSERT_TRUE(decoded.Ok()) << decoded.error;
    const TcModel& m = *decoded.model;
    EXPECT_EQ(m.cmpId, 300);
    EXPECT_EQ(m.policyVersion, 5);
    // NOW arrives in the model unchanged, so Store takes its time in deciseconds, the unit of the
    // string.
    EXPECT_EQ(m.created, NOW);
    EXPECT_EQ(m.lastUpdated, NOW);
    EXPECT_EQ(m.publisherCC, "DE");
    EXPECT_EQ(m.purposesConsent, a.decision.purposesConsent);
    EXPECT_EQ(m.purposesLITransparency, a.decision.purposesLegitimateInterest);
    EXPECT_EQ(m.specialFeatureOptIns, a.decision.specialFeatureOptIns);
    // Ties the two forms together: the vendors inside the string have to give the same text as the
    // separate key.
    EXPECT_EQ(BinaryString(m.vendorConsents), a.vendorConsents);
}

INSTANTIATE_TEST_SUITE_P(Answers, ConsentManagerStandInStores,
                         ::testing::Values(Answer{"AcceptAll", ConsentDecision::AcceptAll({}), "11111111111",
                                                  "01000011111", "11",
                                                  "11100000010000000000000010000000000000000000000001"},
                                           Answer{"RejectAll", ConsentDecision::RejectAll(), "00000000000",
                                                  "00000000000", "00", ""},
                                           Answer{"Chosen", Chosen(), "10000010000", "01000000000", "00",
                                                  "11100000010000000000000010000000000000000000000001"}),
                         [](const auto& info) { return info.param.name; });

// Borrows the fixture for its folder and bridge only. A TEST_F has no parameter, so GetParam()
// must not be called here.
TEST_F(ConsentManagerStandInStores, AStoreThatRefusesIsReported) {
    fs::create_directories(file_);  // a folder where the file should be
    ConsentManagerStandIn cmp(bridge_);
    EXPECT_NE(cmp.Store(ConsentDecision::AcceptAll(cmp.Settings()), NOW), "");
    EXPECT_EQ(ConsentManagerStandIn(nullptr).Store(ConsentDecision::RejectAll(), NOW), "no consent store");
}

// Keys() builds the values without writing them, so it gets by with no bridge. The failure comes
// back as an empty result together with the text in `error`.
TEST(ConsentManagerStandIn, SettingsTheStringCannotHoldAreAnError) {
    ConsentManagerSettings settings;
    settings.publisherCC = "de";
    std::string error;
    EXPECT_TRUE(
        ConsentManagerStandIn(nullptr, settings).Keys(ConsentDecision::RejectAll(), NOW, &error).empty());
    EXPECT_NE(error.find("PublisherCC"), std::string::npos) << error;
}

}  // namespace
}  // namespace platform::consent
