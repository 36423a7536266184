// Decodes settings-server answers the way the SDK does when its fetch succeeds, and prints what they
// set: the guide's example answer, and one with a limit that is not a number. Exits 0 when both
// decode as the guide says.
#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "sdk/core/AppSettingsData.h"
#include "sdk/core/HalcyraSettings.h"
#include "sdk/core/NetworkHelper.h"

namespace {

std::string ReadFile(const char* path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: sample_settings ANSWER.json BAD_ANSWER.json\n");
        return 2;
    }
    // A new settings object logs at Warning, so the decoder's warning shows.
    Brisko::HalcyraSettings::SetInstance(std::make_shared<Brisko::HalcyraSettings>());

    Brisko::AppSettingsData answer;
    std::string error;
    if (!Brisko::NetworkHelper::DeserializeJsonContent(ReadFile(argv[1]), answer, error) || !answer.data) {
        std::printf("settings: FAILED: %s\n", error.c_str());
        return 1;
    }
    const Brisko::AppSettingsData::Data& data = *answer.data;
    std::printf("settings: interstitial %s, rewarded %s, banner %s\n", data.maxISAdUI.c_str(),
                data.maxRVAdUI.c_str(), data.maxBNAdUI.c_str());
    std::printf("settings: limits %d per session, %d per day, %g s after a rewarded ad, from level %d\n",
                data.interstitialMaxPerSession, data.interstitialMaxPerDay,
                data.interstitialCooldownAfterRewardedSeconds, data.interstitialMinCompletedLevel);

    Brisko::AppSettingsData bad;
    if (!Brisko::NetworkHelper::DeserializeJsonContent(ReadFile(argv[2]), bad, error) || !bad.data) {
        std::printf("settings: FAILED: %s\n", error.c_str());
        return 1;
    }
    std::printf("settings: with a bad limit: interstitial %s, %d per day\n", bad.data->maxISAdUI.c_str(),
                bad.data->interstitialMaxPerDay);
    return 0;
}
