/*
 * Checks how AndroidBridge finds and reads the preferences file it is configured with. The
 * settings are static and shared by the whole process, so the tests set them with Configure and
 * put the defaults back at the end. The fixture points them at a file in a temporary folder of its
 * own, which the tests then write, replace or remove between lookups.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "platform/android/AndroidBridge.h"

namespace {

using namespace platform::android;
namespace fs = std::filesystem;

class SharedPreferencesFile : public ::testing::Test {
protected:
    void SetUp() override {
        // The random number keeps test processes that run at the same time out of each other's
        // folder.
        dir_ = fs::temp_directory_path() / ("trailtown-prefs-" + std::to_string(std::random_device()()));
        fs::create_directories(dir_);
        file_ = dir_ / "com.trailtown.game_preferences.xml";
        AndroidBridge::Configure({file_, "unknown"});
    }
    void TearDown() override {
        // Otherwise later tests in this process would still look for a file in the deleted folder.
        AndroidBridge::Configure({});
        fs::remove_all(dir_);
    }
    void Write(const std::string& text) { std::ofstream(file_, std::ios::binary) << text; }

    fs::path dir_;
    fs::path file_;
};

TEST_F(SharedPreferencesFile, IsReadAgainOnEveryAccess) {
    // Fetched once and kept, so the changing results below show that the object holds no copy of
    // the file. A missing file means no value and no error.
    SharedPreferences prefs = AndroidBridge::GetDefaultSharedPreferences();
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
    SharedPreferences::Lookup lookup = AndroidBridge::GetDefaultSharedPreferences().Find("k");
    EXPECT_FALSE(lookup.value);
    EXPECT_EQ(lookup.error, file_.string() + ": line 1: missing </map>");

    fs::remove(file_);
    // A folder at the file's path exists but cannot be read as a file, which is an error, unlike a
    // missing file.
    fs::create_directory(file_);
    EXPECT_FALSE(AndroidBridge::GetDefaultSharedPreferences().ReadAll().Ok());
}

TEST(AndroidBridgeSettings, ManufacturerAndFileComeFromTheSettings) {
    AndroidBridge::Configure({});
    EXPECT_EQ(AndroidBridge::GetDeviceManufacturer(), "unknown");
    EXPECT_TRUE(AndroidBridge::GetDefaultSharedPreferences().ReadAll().Ok())
        << "no file configured: nothing stored";
    AndroidBridge::Configure({"/nonexistent/prefs.xml", "Amazon"});
    EXPECT_EQ(AndroidBridge::GetDeviceManufacturer(), "Amazon");
    EXPECT_EQ(AndroidBridge::GetDefaultSharedPreferences().File(), fs::path("/nonexistent/prefs.xml"));
    AndroidBridge::Configure({});
}

}  // namespace
