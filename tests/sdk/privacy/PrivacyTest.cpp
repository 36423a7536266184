// The TCF consent values, read through the installed Android bridge (the stand-in reads a preferences
// XML file).
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <ostream>

#include "engine/core/Log.h"
#include "platform/android/AndroidBridge.h"
#include "platform/android/xmlfile/XmlFileAndroidBridge.h"
#include "sdk/core/VendorSdks.h"
#include "sdk/privacy/HalcyraPrivacy.h"
#include "tests/sdk/support/SettingsScope.h"
#include "tests/sdk/support/TempDir.h"

namespace {

using Brisko::Privacy;
using platform::android::XmlFileAndroidBridge;

// Checks how the two stored consent values, the GDPR flag and the consent string, are read through
// whichever Android bridge is installed, and when a read logs a warning. One group writes
// preference files around the given entries and lets the XML bridge read them; another installs a
// bridge with a fixed answer, so no file is involved. The rule throughout is that a value that is
// absent or null gives the default, 0 or empty text, silently, while one that cannot be read gives
// the same default plus a warning naming its key. The installed bridge is process-wide, so both
// fixtures remove it after each test.
std::string Prefs(const std::string& entries) {
    return "<?xml version='1.0' encoding='utf-8' standalone='yes' ?>\n<map>\n" + entries + "</map>\n";
}

class PrivacyConsent : public ::testing::Test {
protected:
    void SetUp() override {
        Brisko::VendorSdks vendors;
        // The bridge is handed the path, not the contents. The file need not exist yet, and a test
        // may write, replace or delete it between two reads.
        vendors.android = std::make_shared<XmlFileAndroidBridge>(
            platform::android::AndroidBridgeSettings{file_, "unknown"});
        Brisko::Vendors::Install(std::move(vendors));
    }
    // Installing an empty set takes the bridge out again, so that the next test does not read
    // through this one's file.
    void TearDown() override { Brisko::Vendors::Install({}); }

    void Store(const std::string& entries) { dir_.Write("prefs.xml", Prefs(entries)); }
    std::vector<std::string> Warnings() const { return capture_.Messages(engine::LogType::Warning); }

    // At this level warnings still reach the capture.
    sdk_test::SettingsScope scope_{Brisko::LogLevel::Warning};
    sdk_test::TempDir dir_;
    // Built from dir_, so it has to be declared after it: members are initialized in the order of
    // their declaration.
    std::filesystem::path file_ = dir_.Path() / "prefs.xml";
    engine::Log::Capture capture_;
};

// Covers two kinds of absence: first there is no file at all, then a valid file with an empty map.
// Neither is an error, so neither may warn.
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

    // Both values differ from the first file, so a result kept from the earlier read would show up
    // here.
    Store(R"(<int name="IABTCF_gdprApplies" value="0" /><string name="IABTCF_TCString">CQchanged</string>)");
    EXPECT_EQ(Privacy::IS_GDPR_APPLICABLE(), 0);
    EXPECT_EQ(Privacy::TCString(), "CQchanged");

    // Deleting the file brings the defaults back, which again rules out a remembered value, and it
    // stays silent like a file that was never written.
    std::filesystem::remove(file_);
    EXPECT_EQ(Privacy::IS_GDPR_APPLICABLE(), 0);
    EXPECT_EQ(Privacy::TCString(), "");
    EXPECT_TRUE(Warnings().empty());
}

// A stored entry as XML, the flag it should read as, and whether the read should leave a warning.
struct GdprCase {
    const char* name;
    const char* entry;
    int expected;
    bool warns;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case's name on
// failure; for a plain struct it would otherwise print the raw bytes.
void PrintTo(const GdprCase& c, std::ostream* out) {
    *out << c.name;
}

class GdprAppliesStoredAs : public PrivacyConsent, public ::testing::WithParamInterface<GdprCase> {};

// An expected 0 alone is ambiguous, since a stored zero, a null and an unreadable value all give
// it. The number of warnings tells them apart.
TEST_P(GdprAppliesStoredAs, ReadsTolerantly) {
    Store(GetParam().entry);
    EXPECT_EQ(Privacy::IS_GDPR_APPLICABLE(), GetParam().expected);
    EXPECT_EQ(Warnings().size(), GetParam().warns ? 1u : 0u);
    if (GetParam().warns) {
        // rfind with position 0 matches at the start only, making this a prefix test. The reason
        // that follows the bracket is left open.
        EXPECT_EQ(Warnings()[0].rfind("[HALCYRA][WARN] Could not read IABTCF_gdprApplies (", 0), 0u)
            << Warnings()[0];
    }
}

// Whole numbers, numeric text with surrounding blanks, and booleans are accepted. The out-of-range
// value 4294967297 is 2^32 + 1, which cut down to 32 bits would come out as 1; expecting 0 with a
// warning therefore shows that the range is checked, for the long and the text form alike. A float
// is refused even when it holds a whole number such as 1.0.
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
        GdprCase{"Float", R"(<float name="IABTCF_gdprApplies" value="1.0"/>)", 0, true},
        GdprCase{"LongOutOfRange", R"(<long name="IABTCF_gdprApplies" value="4294967297"/>)", 0, true},
        GdprCase{"TextOutOfRange", R"(<string name="IABTCF_gdprApplies">4294967297</string>)", 0, true},
        GdprCase{"Set", R"(<set name="IABTCF_gdprApplies"><string>1</string></set>)", 0, true},
        GdprCase{"UnknownType", R"(<colour name="IABTCF_gdprApplies" value="1"/>)", 0, true}),
    [](const auto& info) { return std::string(info.param.name); });

// The two values are read independently: the wrongly typed consent string costs a warning and
// reads as empty, while the flag in the same file still gives 1.
TEST_F(PrivacyConsent, ConsentStringOfAnotherTypeReadsAsEmptyWithAWarning) {
    Store(R"(<int name="IABTCF_TCString" value="5"/><int name="IABTCF_gdprApplies" value="1"/>)");
    EXPECT_EQ(Privacy::TCString(), "");
    EXPECT_EQ(Privacy::IS_GDPR_APPLICABLE(), 1) << "the other value is not lost";
    ASSERT_EQ(Warnings().size(), 1u);
    EXPECT_EQ(Warnings()[0].rfind("[HALCYRA][WARN] Could not read IABTCF_TCString (", 0), 0u);
}

// Like GdprCase, but with the consent text that is expected back.
struct TcStringCase {
    const char* name;
    const char* entry;
    const char* expected;
    bool warns;
};

void PrintTo(const TcStringCase& c, std::ostream* out) {
    *out << c.name;
}

class TcStringStoredAs : public PrivacyConsent, public ::testing::WithParamInterface<TcStringCase> {};

// The size is asserted, not just expected, because the first warning is indexed right after it.
TEST_P(TcStringStoredAs, ReadsTextOnly) {
    Store(GetParam().entry);
    EXPECT_EQ(Privacy::TCString(), GetParam().expected);
    std::vector<std::string> warnings = Warnings();
    ASSERT_EQ(warnings.size(), GetParam().warns ? 1u : 0u);
    if (GetParam().warns) {
        EXPECT_EQ(warnings[0].rfind("[HALCYRA][WARN] Could not read IABTCF_TCString (", 0), 0u)
            << warnings[0];
    }
}

// Unlike the flag, the consent string is not converted from other types: a long, a boolean or a
// float gives empty text and a warning. Text comes back exactly as stored, blanks included, and
// empty text counts as a value, not as a failure.
INSTANTIATE_TEST_SUITE_P(
    Cases, TcStringStoredAs,
    ::testing::Values(TcStringCase{"EmptyText", R"(<string name="IABTCF_TCString"></string>)", "", false},
                      TcStringCase{"TextAsStored", R"(<string name="IABTCF_TCString"> CQx.YA </string>)",
                                   " CQx.YA ", false},
                      TcStringCase{"Null", R"(<null name="IABTCF_TCString"/>)", "", false},
                      TcStringCase{"Long", R"(<long name="IABTCF_TCString" value="5"/>)", "", true},
                      TcStringCase{"Boolean", R"(<boolean name="IABTCF_TCString" value="true"/>)", "", true},
                      TcStringCase{"Float", R"(<float name="IABTCF_TCString" value="1.5"/>)", "", true},
                      TcStringCase{"Set", R"(<set name="IABTCF_TCString"><string>CQx</string></set>)", "",
                                   true},
                      TcStringCase{"BrokenEntry", R"(<int name="IABTCF_TCString" value="x"/>)", "", true}),
    [](const auto& info) { return std::string(info.param.name); });

// A failing read must not escape: on a device it would abort start-up on the mediation SDK's thread.
TEST_F(PrivacyConsent, GarbageFileReadsAsDefaultsWithAWarningNamingIt) {
    // The blank after the second escape ends it; a hexadecimal escape would otherwise go on
    // swallowing digits.
    dir_.Write("prefs.xml", "\x01\x02 this is not <map");
    EXPECT_EQ(Privacy::IS_GDPR_APPLICABLE(), 0);
    EXPECT_EQ(Privacy::TCString(), "");
    std::vector<std::string> warnings = Warnings();
    // Each of the two reads meets the broken file anew and warns for its own key, in the order of
    // the calls. The first message must also contain the file's path.
    ASSERT_EQ(warnings.size(), 2u);
    EXPECT_NE(warnings[0].find(file_.string()), std::string::npos) << warnings[0];
    EXPECT_EQ(warnings[0].rfind("[HALCYRA][WARN] Could not read IABTCF_gdprApplies (", 0), 0u);
    EXPECT_EQ(warnings[1].rfind("[HALCYRA][WARN] Could not read IABTCF_TCString (", 0), 0u);
}

TEST_F(PrivacyConsent, UnreadableFileReadsAsDefaultsWithAWarning) {
    std::filesystem::create_directory(file_);  // a directory where the file should be
    EXPECT_EQ(Privacy::IS_GDPR_APPLICABLE(), 0);
    // One read was made, so one warning is due; the path exists here, which sets this apart from
    // the silent case of a file that is not there.
    EXPECT_EQ(Warnings().size(), 1u);
}

// A bridge that answers every key the same way, as a device's Java bridge might.
class FixedBridge : public platform::android::AndroidBridge {
public:
    explicit FixedBridge(platform::android::PreferenceLookup lookup) : lookup_(std::move(lookup)) {}
    // The key is ignored, so the flag and the consent string both get the same answer: a stored
    // text "1" reads as 1 for the one and as "1" for the other.
    platform::android::PreferenceLookup FindDefaultSharedPreference(std::string_view) const override {
        return lookup_;
    }
    std::string DeviceManufacturer() const override { return "unknown"; }

private:
    platform::android::PreferenceLookup lookup_;
};

// One bridge answer with the results expected from both reads. The optional around the answer
// separates having no bridge from having one that finds nothing.
struct BridgeCase {
    const char* name;
    std::optional<platform::android::PreferenceLookup> answer;  // empty: no bridge installed
    int gdpr;
    const char* tcString;
    const char* warningPart;  // in both warnings; nullptr: no warning
};

void PrintTo(const BridgeCase& c, std::ostream* out) {
    *out << c.name;
}

// Stands apart from PrivacyConsent because no preferences file is needed; the test installs the
// bridge itself, as it depends on the parameter.
class PrivacyThroughTheBridge : public ::testing::TestWithParam<BridgeCase> {
protected:
    void TearDown() override { Brisko::Vendors::Install({}); }

    sdk_test::SettingsScope scope_{Brisko::LogLevel::Warning};
    engine::Log::Capture capture_;
};

TEST_P(PrivacyThroughTheBridge, ReadsWhatTheInstalledBridgeAnswers) {
    Brisko::VendorSdks vendors;
    // Without an answer the android member keeps its initial state, which is the case of no
    // bridge.
    if (GetParam().answer) vendors.android = std::make_shared<FixedBridge>(*GetParam().answer);
    Brisko::Vendors::Install(std::move(vendors));
    EXPECT_EQ(Privacy::IS_GDPR_APPLICABLE(), GetParam().gdpr);
    EXPECT_EQ(Privacy::TCString(), GetParam().tcString);
    std::vector<std::string> warnings = capture_.Messages(engine::LogType::Warning);
    // The silent cases end here; what follows is for those where both reads must warn.
    if (!GetParam().warningPart) {
        EXPECT_TRUE(warnings.empty());
        return;
    }
    ASSERT_EQ(warnings.size(), 2u);
    // The bridge's own error text has to appear in both warnings, whichever key was asked for.
    for (const std::string& warning : warnings)
        EXPECT_NE(warning.find(GetParam().warningPart), std::string::npos) << warning;
}

// A lookup holds a value and an error text. Neither set means nothing is stored and stays silent;
// no value together with an error means the store could not be read, which gives the defaults and
// a warning per read.
INSTANTIATE_TEST_SUITE_P(
    Cases, PrivacyThroughTheBridge,
    ::testing::Values(
        BridgeCase{"NoBridge", std::nullopt, 0, "", nullptr},
        BridgeCase{"NothingStored", platform::android::PreferenceLookup{}, 0, "", nullptr},
        BridgeCase{"Stored", platform::android::PreferenceLookup{std::string("1"), ""}, 1, "1", nullptr},
        BridgeCase{"StoreUnreadable", platform::android::PreferenceLookup{std::nullopt, "store locked"}, 0,
                   "", "(store locked)"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
