// Starts the SDK on a device whose consent store holds what a consent prompt wrote, and prints what
// the SDK reads from it. Exits 0 when it reads the stored values.
#include <cstdint>
#include <cstdio>
#include <string>

#include "SampleGame.h"
#include "sdk/privacy/HalcyraPrivacy.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: sample_consent DATA_DIR SHARED_PREFS.xml\n");
        return 2;
    }
    samples::SampleGame game;
    if (!game.Start(
            {.dataDir = argv[1], .sharedPreferencesFile = argv[2], .logLevel = Brisko::LogLevel::Debug})) {
        std::printf("consent: FAILED: the SDK did not start\n");
        return 1;
    }
    // sample: read
    // Read again at every call: the consent prompt may have changed them since.
    std::int32_t gdprApplies = Brisko::Privacy::IS_GDPR_APPLICABLE();  // 0 when nothing is stored
    std::string tcString = Brisko::Privacy::TCString();                // empty when nothing is stored
    // end sample: read
    std::printf("consent: IABTCF_gdprApplies %d, IABTCF_TCString %s, US Privacy %s\n", gdprApplies,
                tcString.c_str(), Brisko::Privacy::CCPA_STRING.c_str());
    return gdprApplies == 1 && !tcString.empty() ? 0 : 1;
}
