// The TCF consent values, read through the Android-bridge stand-in from a preferences XML file.
#include <gtest/gtest.h>

#include <ostream>

#include "engine/core/Log.h"
#include "platform/android/AndroidBridge.h"
#include "sdk/privacy/HalcyraPrivacy.h"
#include "tests/sdk/support/SettingsScope.h"
#include "tests/sdk/support/TempDir.h"

namespace {

using Brisko::Privacy;
using platform::android::AndroidBridge;

std::string Prefs(const std::string& entries) {
    return "<?xml version='1.0' encoding='utf-8' standalone='yes' ?>\n<map>\n" + entries + "</map>\n";
}

class PrivacyConsent : public ::testing::Test {
protected:
    void SetUp() override { AndroidBridge::Configure({file_, "unknown"}); }
    void TearDown() override { AndroidBridge::Configure({}); }

    void Store(const std::string& entries) { dir_.Write("prefs.xml", Prefs(entries)); }
    std::vector<std::string> Warnings() const { return capture_.Messages(engine::LogType::Warning); }

    sdk_test::SettingsScope scope_{Brisko::LogLevel::Warning};
    sdk_test::TempDir dir_;
    std::filesystem::path file_ = dir_.Path() / "prefs.xml";
    engine::Log::Capture capture_;
};

TEST_F(PrivacyConsent, NothingStoredReadsAsDefaultsWithoutWarning) {
    EXPECT_EQ(Privacy::IS_GDPR_APPLICABLE(), 0);
    EXPECT_EQ(Privacy::TCString(), "");
    Store("");
    EXPECT_EQ(Privacy::IS_GDPR_APPLICABLE(), 0);
    EXPECT_EQ(Privacy::TCString(), "");
    EXPECT_TRUE(Warnings().empty());
}

TEST_F(PrivacyConsent, StoredValuesAreReadOnEveryAccessAlsoAfterTheyChange) {
    Store(
        R"(<int name="IABTCF_gdprApplies" value="1" /><string name="IABTCF_TCString">CPXxRfAPXxRfAAfKABENB-CgAAAAAAAAAAYgAAAAAAAA</string>)");
    EXPECT_EQ(Privacy::IS_GDPR_APPLICABLE(), 1);
    EXPECT_EQ(Privacy::TCString(), "CPXxRfAPXxRfAAfKABENB-CgAAAAAAAAAAYgAAAAAAAA");

    Store(R"(<int name="IABTCF_gdprApplies" value="0" /><string name="IABTCF_TCString">CQchanged</string>)");
    EXPECT_EQ(Privacy::IS_GDPR_APPLICABLE(), 0);
    EXPECT_EQ(Privacy::TCString(), "CQchanged");

    std::filesystem::remove(file_);
    EXPECT_EQ(Privacy::IS_GDPR_APPLICABLE(), 0);
    EXPECT_EQ(Privacy::TCString(), "");
    EXPECT_TRUE(Warnings().empty());
}

struct GdprCase {
    const char* name;
    const char* entry;
    int expected;
    bool warns;
};

void PrintTo(const GdprCase& c, std::ostream* out) {
    *out << c.name;
}

class GdprAppliesStoredAs : public PrivacyConsent, public ::testing::WithParamInterface<GdprCase> {};

TEST_P(GdprAppliesStoredAs, ReadsTolerantly) {
    Store(GetParam().entry);
    EXPECT_EQ(Privacy::IS_GDPR_APPLICABLE(), GetParam().expected);
    EXPECT_EQ(Warnings().size(), GetParam().warns ? 1u : 0u);
    if (GetParam().warns) {
        EXPECT_EQ(Warnings()[0].rfind("[HALCYRA][WARN] Could not read IABTCF_gdprApplies (", 0), 0u)
            << Warnings()[0];
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GdprAppliesStoredAs,
    ::testing::Values(
        GdprCase{"Int", R"(<int name="IABTCF_gdprApplies" value="1"/>)", 1, false},
        GdprCase{"Text", R"(<string name="IABTCF_gdprApplies">1</string>)", 1, false},
        GdprCase{"TextZero", R"(<string name="IABTCF_gdprApplies"> 0 </string>)", 0, false},
        GdprCase{"BooleanTrue", R"(<boolean name="IABTCF_gdprApplies" value="true"/>)", 1, false},
        GdprCase{"BooleanFalse", R"(<boolean name="IABTCF_gdprApplies" value="false"/>)", 0, false},
        GdprCase{"Long", R"(<long name="IABTCF_gdprApplies" value="1"/>)", 1, false},
        GdprCase{"Null", R"(<null name="IABTCF_gdprApplies"/>)", 0, false},
        GdprCase{"TextNotANumber", R"(<string name="IABTCF_gdprApplies">yes</string>)", 0, true},
        GdprCase{"BrokenInt", R"(<int name="IABTCF_gdprApplies" value="one"/>)", 0, true},
        GdprCase{"Float", R"(<float name="IABTCF_gdprApplies" value="1.0"/>)", 0, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PrivacyConsent, ConsentStringOfAnotherTypeReadsAsEmptyWithAWarning) {
    Store(R"(<int name="IABTCF_TCString" value="5"/><int name="IABTCF_gdprApplies" value="1"/>)");
    EXPECT_EQ(Privacy::TCString(), "");
    EXPECT_EQ(Privacy::IS_GDPR_APPLICABLE(), 1) << "the other value is not lost";
    ASSERT_EQ(Warnings().size(), 1u);
    EXPECT_EQ(Warnings()[0].rfind("[HALCYRA][WARN] Could not read IABTCF_TCString (", 0), 0u);
}

// A failing read must not escape: on a device it would abort start-up on the mediation SDK's thread.
TEST_F(PrivacyConsent, GarbageFileReadsAsDefaultsWithAWarningNamingIt) {
    dir_.Write("prefs.xml", "\x01\x02 this is not <map");
    EXPECT_EQ(Privacy::IS_GDPR_APPLICABLE(), 0);
    EXPECT_EQ(Privacy::TCString(), "");
    std::vector<std::string> warnings = Warnings();
    ASSERT_EQ(warnings.size(), 2u);
    EXPECT_NE(warnings[0].find(file_.string()), std::string::npos) << warnings[0];
    EXPECT_EQ(warnings[0].rfind("[HALCYRA][WARN] Could not read IABTCF_gdprApplies (", 0), 0u);
    EXPECT_EQ(warnings[1].rfind("[HALCYRA][WARN] Could not read IABTCF_TCString (", 0), 0u);
}

TEST_F(PrivacyConsent, UnreadableFileReadsAsDefaultsWithAWarning) {
    std::filesystem::create_directory(file_);  // a directory where the file should be
    EXPECT_EQ(Privacy::IS_GDPR_APPLICABLE(), 0);
    EXPECT_EQ(Warnings().size(), 1u);
}

}  // namespace
