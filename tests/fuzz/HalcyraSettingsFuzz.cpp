// The SDK's settings asset (content/resources/HalcyraSettings.json).
#include <string>

#include "sdk/core/HalcyraSettingsLoader.h"
#include "tests/fuzz/FuzzSupport.h"

// Hands the raw bytes to the settings parser under the label "fuzz" and checks that the outcome is
// one-sided: settings with an empty error, or no settings and an error that starts with that
// label.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const Brisko::HalcyraSettingsLoadResult result =
        Brisko::ParseHalcyraSettings(fuzz::Text(data, size), "fuzz");
    if (result.settings) {
        FUZZ_CHECK(result.error.empty());
    } else {
        FUZZ_CHECK(result.error.rfind("fuzz: ", 0) == 0);
    }
    return 0;
}
