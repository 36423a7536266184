#include <gtest/gtest.h>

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
    fs::create_directory(file_);
    EXPECT_FALSE(bridge_->GetDefaultSharedPreferences().ReadAll().Ok());
}

TEST(AndroidBridgeSettings, ManufacturerAndFileComeFromTheSettings) {
    XmlFileAndroidBridge unset;
    EXPECT_EQ(unset.DeviceManufacturer(), "unknown");
    EXPECT_TRUE(unset.GetDefaultSharedPreferences().ReadAll().Ok()) << "no file configured: nothing stored";
    XmlFileAndroidBridge amazon({"/nonexistent/prefs.xml", "Amazon"});
    EXPECT_EQ(amazon.DeviceManufacturer(), "Amazon");
    EXPECT_EQ(amazon.GetDefaultSharedPreferences().File(), fs::path("/nonexistent/prefs.xml"));
}

}  // namespace
