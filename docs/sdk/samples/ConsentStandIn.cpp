// Development without a consent-management platform: the consent stand-in writes an "accept all"
// answer as the IABTCF_ keys into the default shared preferences, the SDK starts and reads them
// through Privacy, and the decoder reads the TC string back. Exits 0 when the SDK reads what the
// stand-in wrote and the string decodes to the same answer.
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "SampleGame.h"
#include "platform/android/xmlfile/XmlFileAndroidBridge.h"
#include "platform/consent/TcDecoder.h"
#include "platform/consent/standin/ConsentManagerStandIn.h"
#include "sdk/privacy/HalcyraPrivacy.h"

namespace {

// "1 2 3": the ids, as the decoder gives them back.
std::string Ids(const platform::consent::VendorIds& ids) {
    std::string out;
    for (std::uint16_t id : ids)
        out += (out.empty() ? "" : " ") + std::to_string(id);
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: sample_consentstandin DATA_DIR\n");
        return 2;
    }
    const std::filesystem::path dataDir = argv[1];
    std::filesystem::remove_all(dataDir);

    // sample: write
    // Where Android keeps the app's default shared preferences; the SDK's bridge reads the same file.
    const std::filesystem::path prefs = dataDir / "shared_prefs" / "com.example.sample_preferences.xml";
    auto store = std::make_shared<platform::android::XmlFileAndroidBridge>(
        platform::android::AndroidBridgeSettings{prefs});
    platform::consent::ConsentManagerStandIn cmp(store);  // CMP id 300, vendors 1 2 3 10 25 50
    auto answer = platform::consent::ConsentDecision::AcceptAll(cmp.Settings());
    using namespace std::chrono;
    const std::int64_t now =
        duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count() / 100;
    if (std::string error = cmp.Store(answer, now); !error.empty()) {
        std::printf("consent-standin: FAILED: %s\n", error.c_str());  // nothing was written
        return 1;
    }
    // end sample: write
    std::printf("consent-standin: wrote %zu IABTCF_ keys to %s\n", cmp.Keys(answer, now).size(),
                prefs.filename().string().c_str());

    samples::SampleGame game;
    if (!game.Start(
            {.dataDir = dataDir, .sharedPreferencesFile = prefs, .logLevel = Brisko::LogLevel::Debug})) {
        std::printf("consent-standin: FAILED: the SDK did not start\n");
        return 1;
    }
    const std::int32_t gdprApplies = Brisko::Privacy::IS_GDPR_APPLICABLE();
    const std::string tcString = Brisko::Privacy::TCString();
    std::printf("consent-standin: the SDK reads IABTCF_gdprApplies %d and a TC string of %zu characters\n",
                gdprApplies, tcString.size());

    // sample: decode
    platform::consent::TcDecodeResult decoded = platform::consent::DecodeTcString(tcString);
    if (!decoded.Ok()) {
        std::printf("consent-standin: not a TC string: %s\n", decoded.error.c_str());
        return 1;
    }
    const platform::consent::TcModel& tc = *decoded.model;
    // Purpose n is bit n - 1; the stand-in's list declares 11 purposes and 2 special features.
    std::printf("consent-standin: CMP %d, policy version %d, purposes %s, vendors %s\n", tc.cmpId,
                tc.policyVersion, platform::consent::BinaryString(tc.purposesConsent, 11).c_str(),
                Ids(tc.vendorConsents).c_str());
    // end sample: decode
    const bool same = gdprApplies == 1 && tc.purposesConsent == answer.purposesConsent &&
                      tc.vendorConsents == cmp.Settings().vendors && tc.lastUpdated == now;
    return same ? 0 : 1;
}
