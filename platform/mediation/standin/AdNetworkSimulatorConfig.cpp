/*
 * Turns JSON text into the settings of the simulated ad network. The file is read up to a size
 * limit, parsed, then walked member by member over a config that starts with the defaults. The
 * readers throw on the first bad member, and ParseAdNetworkSimulatorConfig turns that into an
 * error text, so a result holds either a whole config or an error and not a half-read config.
 */
#include "platform/mediation/standin/AdNetworkSimulatorConfig.h"

#include <limits>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/core/BoundedRead.h"

namespace platform::mediation {
namespace {

using nlohmann::json;

// Carries a member's path and problem up to ParseAdNetworkSimulatorConfig, which catches this type
// alone.
struct ConfigError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Accepts integers as well as fractions, and both bounds are allowed values. The negated test also
// rejects NaN, which compares false with everything.
double Number(const json& j, const std::string& path, double min, double max) {
    if (!j.is_number()) throw ConfigError(path + ": expected a number");
    double v = j.get<double>();
    if (!(v >= min && v <= max)) throw ConfigError(path + ": out of range");
    return v;
}

std::int64_t Integer(const json& j, const std::string& path, std::int64_t min, std::int64_t max) {
    // The library keeps 1.0 as a floating-point number, so it is rejected here although its value
    // is whole.
    if (!j.is_number_integer()) throw ConfigError(path + ": expected an integer");
    std::int64_t v = j.get<std::int64_t>();
    if (v < min || v > max) throw ConfigError(path + ": out of range");
    return v;
}

std::string Text(const json& j, const std::string& path) {
    if (!j.is_string()) throw ConfigError(path + ": expected a string");
    return j.get<std::string>();
}

// One day, 86400 seconds, is the upper limit of the durations below.
constexpr double HUGE_SECONDS = 24.0 * 3600.0;
// Kept in 64 bits so that the range is checked before the cast to 32 bits: 2147483648 is an error,
// not a wrapped negative number.
constexpr std::int64_t INT32_LOW = std::numeric_limits<std::int32_t>::min();
constexpr std::int64_t INT32_HIGH = std::numeric_limits<std::int32_t>::max();

// Writes just the members present, so `out` must already hold its defaults: {"fillRate": 0.3}
// under "rewarded" leaves that format's revenue at 0.02.
void ReadFormat(const json& j, const std::string& path, AdFormatSimulation& out) {
    if (!j.is_object()) throw ConfigError(path + ": expected an object");
    for (const auto& [key, value] : j.items()) {
        // The full path goes into the error text, for example "rewarded.fillRate".
        std::string at = path + "." + key;
        if (key == "fillRate")
            out.fillRate = Number(value, at, 0, 1);
        else if (key == "loadLatencySeconds")
            out.loadLatencySeconds = Number(value, at, 0, HUGE_SECONDS);
        else if (key == "errorCode")
            out.errorCode = static_cast<std::int32_t>(Integer(value, at, INT32_LOW, INT32_HIGH));
        else if (key == "errorMessage")
            out.errorMessage = Text(value, at);
        else if (key == "revenuePerImpression")
            out.revenuePerImpression = Number(value, at, 0, 1000);
        else if (key == "networkName")
            out.networkName = Text(value, at);
        else
            throw ConfigError(at + ": unknown member");
    }
}

AdNetworkSimulatorConfig Read(const json& j) {
    if (!j.is_object()) throw ConfigError("expected an object");
    AdNetworkSimulatorConfig c;
    for (const auto& [key, value] : j.items()) {
        if (key == "seed")
            c.seed = static_cast<std::uint32_t>(Integer(value, key, 0, 0xFFFFFFFFll));
        else if (key == "initializationLatencySeconds")
            c.initializationLatencySeconds = Number(value, key, 0, HUGE_SECONDS);
        else if (key == "showSeconds")
            c.showSeconds = Number(value, key, 0, HUGE_SECONDS);
        else if (key == "bannerRefreshSeconds")
            c.bannerRefreshSeconds = Number(value, key, 0, HUGE_SECONDS);
        else if (key == "rewardLabel")
            c.rewardLabel = Text(value, key);
        else if (key == "rewardAmount")
            c.rewardAmount = static_cast<std::int32_t>(Integer(value, key, 0, INT32_HIGH));
        else if (key == "interstitial")
            ReadFormat(value, key, c.interstitial);
        else if (key == "rewarded")
            ReadFormat(value, key, c.rewarded);
        else if (key == "banner")
            ReadFormat(value, key, c.banner);
        else
            throw ConfigError(key + ": unknown member");
    }
    return c;
}

}  // namespace

// The reference points into this config and is valid no longer than the config itself.
const AdFormatSimulation& AdNetworkSimulatorConfig::For(AdFormat format) const {
    switch (format) {
        case AdFormat::Interstitial:
            return interstitial;
        case AdFormat::Rewarded:
            return rewarded;
        case AdFormat::Banner:
            break;
    }
    return banner;
}

AdNetworkSimulatorConfigResult ParseAdNetworkSimulatorConfig(std::string_view text, std::string_view source) {
    // With exceptions switched off, malformed text comes back as a discarded value instead of a
    // throw.
    json j = json::parse(text, nullptr, false);
    if (j.is_discarded()) return {std::nullopt, std::string(source) + ": not valid JSON"};
    try {
        return {Read(j), {}};
    } catch (const ConfigError& e) {
        // A fillRate of 2 in ads.json reads "ads.json: interstitial.fillRate: out of range".
        return {std::nullopt, std::string(source) + ": " + e.what()};
    }
}

AdNetworkSimulatorConfigResult LoadAdNetworkSimulatorConfig(const std::filesystem::path& file) {
    std::string text, error;
    switch (engine::ReadFileBounded(file.string(), MAX_AD_NETWORK_SIMULATOR_CONFIG_BYTES, text, &error)) {
        case engine::ReadOutcome::Ok:
            return ParseAdNetworkSimulatorConfig(text, file.string());
        case engine::ReadOutcome::TooLarge:
            // The reader's own message is passed on here; the two other failures share the text
            // below.
            return {std::nullopt, error};
        case engine::ReadOutcome::CannotOpen:
        case engine::ReadOutcome::ReadError:
            break;
    }
    return {std::nullopt, file.string() + ": cannot be read"};
}

AdNetworkSimulatorConfigResult AdNetworkSimulatorConfigForFlag(std::string_view file) {
    if (file.empty()) return {AdNetworkSimulatorConfig{}, {}};
    AdNetworkSimulatorConfigResult result = LoadAdNetworkSimulatorConfig(std::filesystem::path(file));
    // The prefix tells the user which command-line flag to correct.
    if (!result.config) result.error = "--ad-config " + result.error;
    return result;
}

}  // namespace platform::mediation
