/*
 * Runs one settings fetch on a message loop and checks what it left in the settings and in the
 * log. SetUp fills the listed fields with recognisable values, Fetch starts the request and drives
 * the loop until the completion callback has run, and the Expect methods compare the result
 * afterwards. The server address and time-out are set outside the fixture object, so TearDown sets
 * them again for the next test.
 */
#include "tests/reliability/support/SettingsFetch.h"

#include <map>
#include <thread>

#include "sdk/core/HalcyraConstants.h"
#include "sdk/core/NetworkHelper.h"

namespace reliability_test {
namespace {

using namespace Brisko;
using engine::LogType;

// SetUp and ExpectPackaged both walk this list; a name added here also needs an entry in Field,
// whose at() throws for an unknown key.
const char* const FIELDS[] = {"AOS_IS_AdUnitID",   "AOS_RV_AdUnitID",   "AOS_BN_AdUnitID",
                              "AOS_APS_AppID",     "AOS_APS_IS_SlotID", "AOS_APS_RV_SlotID",
                              "AOS_APS_BN_SlotID", "AOS_PlayOnApiKey",  "AOS_AdvertyApiKey"};

std::string* Field(AdSettings& s, const std::string& name) {
    std::map<std::string, std::string*> fields{
        {"AOS_IS_AdUnitID", &s.AOS_IS_AdUnitID},     {"AOS_RV_AdUnitID", &s.AOS_RV_AdUnitID},
        {"AOS_BN_AdUnitID", &s.AOS_BN_AdUnitID},     {"AOS_APS_AppID", &s.AOS_APS_AppID},
        {"AOS_APS_IS_SlotID", &s.AOS_APS_IS_SlotID}, {"AOS_APS_RV_SlotID", &s.AOS_APS_RV_SlotID},
        {"AOS_APS_BN_SlotID", &s.AOS_APS_BN_SlotID}, {"AOS_PlayOnApiKey", &s.AOS_PlayOnApiKey},
        {"AOS_AdvertyApiKey", &s.AOS_AdvertyApiKey}};
    return fields.at(name);
}

}  // namespace

const Line BACKUP{LogType::Warning, "[HALCYRA][WARN] Using backup app settings for Android."};
const Line DOWNLOADED{LogType::Log, "[HALCYRA][DEBUG] App settings for Android downloaded successfully."};

Line Failed(const std::string& reason) {
    return {LogType::Error, "[HALCYRA][ERROR] Failed to get app settings for Android: " + reason};
}

void SettingsFetch::SetUp() {
    // Created here and not in the constructor, where a virtual call would not reach a derived
    // Threading().
    http_.emplace(Threading());
    for (const char* name : FIELDS)
        *Field(ads(), name) = std::string("packaged-") + name;
    NetworkHelper::SetTimeout(std::chrono::milliseconds(TIMEOUT_MS));
}

void SettingsFetch::TearDown() {
    HalcyraConstants::SetSettingsServerBaseUrl("");
    NetworkHelper::SetTimeout(NetworkHelper::DEFAULT_TIMEOUT);
}

// Meant for one call per test: completions_ starts at 0 with the fixture and is not reset, and the
// wait ends once it is above 0.
std::chrono::milliseconds SettingsFetch::Fetch(const std::string& baseUrl) {
    HalcyraConstants::SetSettingsServerBaseUrl(baseUrl);
    auto start = std::chrono::steady_clock::now();
    std::thread::id mainThread = std::this_thread::get_id();
    ads().GetAppSettings(Platform::Android, "com.trailtown.game", {}, loop_.Poster(), [&] {
        ++completions_;
        onMainThread_ = std::this_thread::get_id() == mainThread;
    });
    EXPECT_TRUE(loop_.RunUntil([this] { return completions_ > 0; })) << "the fetch never completed";
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
}

void SettingsFetch::ExpectPackaged() {
    for (const char* name : FIELDS)
        EXPECT_EQ(*Field(ads(), name), std::string("packaged-") + name) << name;
}

void SettingsFetch::ExpectLines(const std::vector<Line>& expected) {
    std::vector<engine::LogEntry> lines;
    for (const engine::LogEntry& e : capture_.Entries())
        if (e.message.rfind("[HALCYRA]", 0) == 0) lines.push_back(e);
    // A fatal check, since the loop below indexes lines by the positions of expected.
    ASSERT_EQ(lines.size(), expected.size()) << (lines.empty() ? "" : lines[0].message);
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(lines[i].type, expected[i].type) << lines[i].message;
        const std::string& text = expected[i].text;
        // An expected "abc*" drops the star and needs "abc" at position 0, so "abcdef" matches.
        if (!text.empty() && text.back() == '*')
            EXPECT_EQ(lines[i].message.rfind(text.substr(0, text.size() - 1), 0), 0u) << lines[i].message;
        else
            EXPECT_EQ(lines[i].message, text);
    }
}

}  // namespace reliability_test
