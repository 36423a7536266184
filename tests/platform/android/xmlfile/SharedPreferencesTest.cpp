/*
 * Exercises XmlFileAndroidBridge on a real file, for reading and for writing. Each bridge object
 * carries its own settings, so nothing has to be reset between tests but the temporary folder. A
 * write merges the given values into what the file already holds: it either keeps the other
 * entries and returns an empty string, or returns an error and leaves the folder as it was. The
 * folder holds nothing but the preferences file, so counting its entries reveals a leftover
 * temporary file.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>

#include "platform/android/xmlfile/XmlFileAndroidBridge.h"

namespace {

using namespace platform::android;
namespace fs = std::filesystem;

class SharedPreferencesFile : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("trailtown-prefs-" + std::to_string(std::random_device()()));
        // Creates the folder but not the file, so a test starts without stored preferences.
        fs::create_directories(dir_);
        file_ = dir_ / "com.trailtown.game_preferences.xml";
        bridge_ = std::make_unique<XmlFileAndroidBridge>(AndroidBridgeSettings{file_, "unknown"});
    }
    void TearDown() override { fs::remove_all(dir_); }
    void Write(const std::string& text) { std::ofstream(file_, std::ios::binary) << text; }

    fs::path dir_;
    fs::path file_;
    std::unique_ptr<XmlFileAndroidBridge> bridge_;
};

TEST_F(SharedPreferencesFile, IsReadAgainOnEveryAccess) {
    // One object serves all lookups below; each has to go back to the file to see the new content.
    SharedPreferences prefs = bridge_->GetDefaultSharedPreferences();
    EXPECT_FALSE(prefs.Find("k").value) << "no file yet";
    EXPECT_TRUE(prefs.Find("k").error.empty());

    Write(R"(<map><int name="k" value="1"/></map>)");
    EXPECT_EQ(prefs.Find("k").value, PreferenceValue(std::int32_t{1}));

    Write(R"(<map><int name="k" value="2"/></map>)");
    EXPECT_EQ(prefs.Find("k").value, PreferenceValue(std::int32_t{2}));

    fs::remove(file_);
    EXPECT_FALSE(prefs.Find("k").value);
}

TEST_F(SharedPreferencesFile, UnreadableFileIsAnErrorNamingIt) {
    Write("<map><int name=\"k\" value=\"1\"/>");
    SharedPreferences::Lookup lookup = bridge_->GetDefaultSharedPreferences().Find("k");
    EXPECT_FALSE(lookup.value);
    EXPECT_EQ(lookup.error, file_.string() + ": line 1: missing </map>");

    fs::remove(file_);
    // Something exists at the path but cannot be read as a file, which must not pass for "nothing
    // stored".
    fs::create_directory(file_);
    EXPECT_FALSE(bridge_->GetDefaultSharedPreferences().ReadAll().Ok());
}

TEST(AndroidBridgeSettings, ManufacturerAndFileComeFromTheSettings) {
    // Built without settings: the manufacturer falls back to "unknown", and reading gives an empty
    // result instead of an error.
    XmlFileAndroidBridge unset;
    EXPECT_EQ(unset.DeviceManufacturer(), "unknown");
    EXPECT_TRUE(unset.GetDefaultSharedPreferences().ReadAll().Ok()) << "no file configured: nothing stored";
    XmlFileAndroidBridge amazon({"/nonexistent/prefs.xml", "Amazon"});
    EXPECT_EQ(amazon.DeviceManufacturer(), "Amazon");
    EXPECT_EQ(amazon.GetDefaultSharedPreferences().File(), fs::path("/nonexistent/prefs.xml"));
}

}  // namespace

namespace {

TEST_F(SharedPreferencesFile, PutKeepsEveryOtherKeyAndReadsBackEveryType) {
    // Holds an escaped character, several types the write below does not touch, and one key that
    // it replaces.
    Write(R"(<map><string name="other">kept &amp; "quoted"</string><long name="big" value="9000000000"/>)"
          R"(<set name="s"><string>a</string><string>b</string></set><null name="n"/>)"
          R"(<int name="IABTCF_gdprApplies" value="0"/></map>)");
    // Values that are easily damaged on the way: markup characters, a carriage return, which XML
    // readers turn into a newline unless it is escaped, a four-byte UTF-8 character, a float
    // without an exact binary form, and negative infinity.
    PreferenceMap values = {{"IABTCF_gdprApplies", std::int32_t{1}},
                            {"text", std::string("<tab>\t<nl>\n<cr>\r é \xF0\x9F\x98\x80")},
                            {"f", 0.1f},
                            {"inf", -HUGE_VALF},
                            {"yes", true},
                            {"negative", std::int32_t{-7}}};
    ASSERT_EQ(bridge_->PutDefaultSharedPreferences(values), "");
    PreferencesParseResult all = bridge_->GetDefaultSharedPreferences().ReadAll();
    ASSERT_TRUE(all.Ok()) << all.error;
    // Starts from the new values, so the replaced key is expected as 1, not the file's 0. With the
    // four untouched entries that makes ten.
    PreferenceMap expected = values;
    expected.emplace("other", std::string("kept & \"quoted\""));
    expected.emplace("big", std::int64_t{9000000000});
    expected.emplace("s", StringSet{{"a", "b"}});
    expected.emplace("n", std::monostate{});
    EXPECT_EQ(all.values, expected);
    EXPECT_TRUE(fs::is_regular_file(file_));
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1)
        << "no temp file left";
}

TEST_F(SharedPreferencesFile, PutCreatesTheFileAndItsFolder) {
    // The shared_prefs folder does not exist yet, so the write has to create it before the file.
    XmlFileAndroidBridge nested(AndroidBridgeSettings{dir_ / "shared_prefs" / "p.xml"});
    ASSERT_EQ(nested.PutDefaultSharedPreferences({{"k", std::string("v")}}), "");
    EXPECT_EQ(nested.FindDefaultSharedPreference("k").value, PreferenceValue(std::string("v")));
}

// One write that must be refused. error is a part of the expected message, not the whole of it.
struct Refusal {
    std::string name;
    std::string file;  // written first; empty for none
    PreferenceMap values;
    std::string error;
};

// WithParamInterface adds the parameter to the existing fixture; TestWithParam would bring in a
// second Test base class.
class SharedPreferencesPutRefuses : public SharedPreferencesFile,
                                    public ::testing::WithParamInterface<Refusal> {};

TEST_P(SharedPreferencesPutRefuses, AndChangesNothing) {
    const Refusal& r = GetParam();
    if (!r.file.empty()) Write(r.file);
    std::string error = bridge_->PutDefaultSharedPreferences(r.values);
    EXPECT_NE(error.find(r.error), std::string::npos) << error;
    // Without a file beforehand, a refused write must not create one.
    if (r.file.empty()) {
        EXPECT_FALSE(fs::exists(file_));
    } else {
        std::ifstream in(file_, std::ios::binary);
        // Compared byte by byte, which is why the file is opened in binary mode.
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), r.file);
    }
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), r.file.empty() ? 0 : 1);
}

// An entry with a bad value blocks the write, as rewriting the file would lose it. 07 is valid
// UTF-8 but not allowed in XML 1.0, C3 lacks its second byte, and ED A0 80 encodes the surrogate
// D800. In TooLarge the value alone fills the size limit, so the markup around it goes past.
INSTANTIATE_TEST_SUITE_P(
    Cases, SharedPreferencesPutRefuses,
    ::testing::Values(
        Refusal{"NotXml", "<map><int name=\"k\"", {{"a", true}}, "not written: "},
        Refusal{"UnreadableEntryWouldBeLost",
                R"(<map><int name="k" value="abc"/></map>)",
                {{"a", true}},
                "k holds an unreadable value"},
        Refusal{"ControlCharacter", "", {{"a", std::string("bell\x07")}}, "the value of a is not UTF-8"},
        Refusal{"BrokenUtf8", "", {{"a", std::string("\xC3")}}, "the value of a is not UTF-8"},
        Refusal{"Surrogate", "", {{"a", std::string("\xED\xA0\x80")}}, "is not UTF-8"},
        Refusal{"EmptyKey", "", {{"", true}}, "the key \"\""},
        Refusal{
            "TooLarge", "", {{"a", std::string(SharedPreferences::MAX_FILE_BYTES, 'x')}}, "would grow past"}),
    [](const auto& info) { return info.param.name; });

TEST(SharedPreferencesPut, WithoutAFileIsAnError) {
    // Reading without a configured file counts as nothing stored, but a write would lose the
    // values, so it reports an error.
    XmlFileAndroidBridge unset;
    EXPECT_EQ(unset.PutDefaultSharedPreferences({{"k", true}}), "no preferences file to write to");
}

}  // namespace
