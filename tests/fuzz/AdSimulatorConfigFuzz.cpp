// The ad-network simulator's config (content/resources/AdNetworkSimulator.json). An accepted config
// must hold only values in the ranges the simulator relies on.
#include <string>

#include "platform/mediation/standin/AdNetworkSimulatorConfig.h"
#include "tests/fuzz/FuzzSupport.h"

namespace {

// Feeds arbitrary bytes as text to the simulator's config parser and checks its two outcomes. A
// refusal must carry an error that starts with the given source name; an accepted config must have
// no error and keep its latencies, rates and amounts within bounds.
constexpr double DAY_SECONDS = 24.0 * 3600.0;

// Both ends are included. A NaN fails both comparisons, so it counts as out of range.
bool InRange(double v, double low, double high) {
    return v >= low && v <= high;
}

void CheckFormat(const platform::mediation::AdFormatSimulation& f) {
    FUZZ_CHECK(InRange(f.fillRate, 0, 1));
    FUZZ_CHECK(InRange(f.loadLatencySeconds, 0, DAY_SECONDS));
    FUZZ_CHECK(InRange(f.revenuePerImpression, 0, 1000));
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto result = platform::mediation::ParseAdNetworkSimulatorConfig(fuzz::Text(data, size), "fuzz");
    if (!result.config) {
        // The prefix is the name passed to the parser above.
        FUZZ_CHECK(result.error.rfind("fuzz: ", 0) == 0);
        return 0;
    }
    FUZZ_CHECK(result.error.empty());
    const auto& c = *result.config;
    FUZZ_CHECK(InRange(c.initializationLatencySeconds, 0, DAY_SECONDS));
    FUZZ_CHECK(InRange(c.showSeconds, 0, DAY_SECONDS));
    FUZZ_CHECK(InRange(c.bannerRefreshSeconds, 0, DAY_SECONDS));
    // Only a negative reward is ruled out; there is no upper bound here.
    FUZZ_CHECK(c.rewardAmount >= 0);
    CheckFormat(c.interstitial);
    CheckFormat(c.rewarded);
    CheckFormat(c.banner);
    return 0;
}
