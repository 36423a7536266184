// The game's consent store on the consent stand-in: the prompt's answers as the TCF keys in the
// Android bridge's preferences file, and when the prompt asks.
#include <gtest/gtest.h>

#include <filesystem>
#include <random>

#include "app/StandInConsent.h"
#include "platform/android/xmlfile/XmlFileAndroidBridge.h"
#include "platform/consent/TcDecoder.h"

namespace {

namespace fs = std::filesystem;
using platform::android::PreferenceValue;
using trailtown::ConsentAnswer;

// The fixture hands one bridge to both the store under test and the reads in Text, so a stored
// value is checked by its preference key and not only through the store. The random folder name
// keeps runs apart.
class StandInConsentTest : public ::testing::Test {
protected:
    void SetUp() override { fs::create_directories(dir_); }
    void TearDown() override { fs::remove_all(dir_); }
    // Gives "(none)" for a missing key and for a value that is not a string, so a test that
    // expects "" shows the key was really stored, as an empty string.
    std::string Text(const char* key) const {
        auto lookup = bridge_->FindDefaultSharedPreference(key);
        const auto* text = lookup.value ? std::get_if<std::string>(&*lookup.value) : nullptr;
        return text ? *text : std::string("(none)");
    }

    // Declared before bridge_, whose initializer builds the file's path from it; members are
    // initialized in this order.
    fs::path dir_ =
        fs::temp_directory_path() / ("trailtown-consent-" + std::to_string(std::random_device()()));
    std::shared_ptr<platform::android::XmlFileAndroidBridge> bridge_ =
        std::make_shared<platform::android::XmlFileAndroidBridge>(
            platform::android::AndroidBridgeSettings{trailtown::DefaultSharedPreferencesFile(dir_)});
};

TEST_F(StandInConsentTest, TheFileIsWhereAndroidKeepsTheDefaultPreferences) {
    EXPECT_EQ(trailtown::DefaultSharedPreferencesFile("/d"),
              fs::path("/d/shared_prefs/com.trailtown.game_preferences.xml"));
}

TEST_F(StandInConsentTest, AsksUntilAnAnswerIsStoredAndOnlyWhenAllowed) {
    // Nothing is stored yet, so this refusal comes from the flag alone.
    EXPECT_FALSE(trailtown::MakeStandInConsentStore(bridge_, false)->AskAtStart());
    auto store = trailtown::MakeStandInConsentStore(bridge_, true);
    EXPECT_TRUE(store->AskAtStart());
    ASSERT_EQ(store->Save(ConsentAnswer::RejectAll()), "");
    EXPECT_FALSE(store->AskAtStart()) << "a rejection is an answer too";
    EXPECT_EQ(store->StoredPurposes().count(), 0u);
}

TEST_F(StandInConsentTest, ChosenPurposesKeepLegitimateInterestOnlyWhereTcf22AllowsIt) {
    auto store = trailtown::MakeStandInConsentStore(bridge_, true);
    ConsentAnswer answer{ConsentAnswer::Kind::Chosen, {}};
    // Purpose ids start at 1 and bits at 0: id 7 sets bit 6. The stored text puts purpose 1 first,
    // hence 1110001 and four zeros.
    for (int id : {1, 2, 3, 7})
        answer.purposes.set(static_cast<std::size_t>(id - 1));
    ASSERT_EQ(store->Save(answer), "");
    EXPECT_EQ(Text("IABTCF_PurposeConsents"), "11100010000");
    // Of the chosen 1, 2, 3 and 7, only 2 and 7 remain here.
    EXPECT_EQ(Text("IABTCF_PurposeLegitimateInterests"), "01000010000");
    EXPECT_EQ(store->StoredPurposes(), answer.purposes);
    auto decoded = platform::consent::DecodeTcString(Text("IABTCF_TCString"));
    ASSERT_TRUE(decoded.Ok()) << decoded.error;
    EXPECT_EQ(decoded.model->purposesConsent, answer.purposes);
    EXPECT_FALSE(decoded.model->vendorConsents.empty());

    // The second save must replace the vendors that the first one stored.
    ASSERT_EQ(store->Save({ConsentAnswer::Kind::Chosen, {}}), "");
    EXPECT_EQ(Text("IABTCF_VendorConsents"), "") << "no purpose chosen: no vendor has consent";
}

TEST_F(StandInConsentTest, AFileThatCannotBeWrittenIsAnError) {
    fs::create_directories(trailtown::DefaultSharedPreferencesFile(dir_));  // a folder in its place
    auto store = trailtown::MakeStandInConsentStore(bridge_, true);
    EXPECT_NE(store->Save(ConsentAnswer::AcceptAll()), "");
}

}  // namespace
