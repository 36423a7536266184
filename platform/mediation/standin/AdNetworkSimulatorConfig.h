// Behaviour of the local ad network behind MediationStandIn's simulated mode: per ad format the fill
// rate, load latency, error code of an unfilled request and revenue per impression. Read from a JSON
// file; the defaults fill every request.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/mediation/MediationTypes.h"

namespace platform::mediation {

struct AdFormatSimulation {
    double fillRate = 1.0;            // 0..1, chance that a load is filled
    double loadLatencySeconds = 0.5;  // real time from the request to its answer
    std::int32_t errorCode = static_cast<std::int32_t>(ErrorCode::NoFill);  // of an unfilled load
    std::string errorMessage = "No fill";
    double revenuePerImpression = 0;  // US dollars
    std::string networkName = "SimulatedNetwork";
};

struct AdNetworkSimulatorConfig {
    std::uint32_t seed = 1;  // same seed, same fills
    double initializationLatencySeconds = 0.5;
    // A shown full-screen ad closes by itself after this long (watched to the end); 0: only when the
    // display closes it (MediationStandIn::CloseFullscreenAd).
    double showSeconds = 5.0;
    double bannerRefreshSeconds = 30.0;  // 0: no refresh
    std::string rewardLabel = "coins";
    std::int32_t rewardAmount = 1;
    AdFormatSimulation interstitial{.revenuePerImpression = 0.01};
    AdFormatSimulation rewarded{.revenuePerImpression = 0.02};
    AdFormatSimulation banner{.revenuePerImpression = 0.001};

    const AdFormatSimulation& For(AdFormat format) const;
};

struct AdNetworkSimulatorConfigResult {
    std::optional<AdNetworkSimulatorConfig> config;
    std::string error;  // names the source and the member at fault
};

// The largest config file read; the repository's is under 1 KB.
inline constexpr std::size_t MAX_AD_NETWORK_SIMULATOR_CONFIG_BYTES = 64 * 1024;

// Members missing from the JSON keep their defaults; unknown members and values out of range are errors.
AdNetworkSimulatorConfigResult ParseAdNetworkSimulatorConfig(std::string_view json, std::string_view source);
AdNetworkSimulatorConfigResult LoadAdNetworkSimulatorConfig(const std::filesystem::path& file);
// The config named by the app's --ad-config flag: the defaults when the flag was not given (empty
// file), the file's config, or no config and an error starting with "--ad-config" for a file that
// is missing, not JSON or out of range. A bad file is never replaced by the defaults silently.
AdNetworkSimulatorConfigResult AdNetworkSimulatorConfigForFlag(std::string_view file);

}  // namespace platform::mediation
