/// \file
/// The settings server's answer: {"data": {ten text members, and the optional interstitial limits}}.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace Brisko {

/// The settings server's answer, decoded by NetworkHelper::DeserializeJsonContent.
struct AppSettingsData {
    struct Data {
        std::string maxISAdUI;
        std::string maxRVAdUI;
        std::string maxBNAdUI;
        std::string apsAppId;
        std::string apsISId;
        std::string apsRVId;
        std::string apsBNId;
        std::string playOnKey;
        std::string storeId;
        std::string advertyKey;
        /// The publisher's interstitial limits, on top of the pacing. 0 is off: the member is absent,
        /// null, zero, negative or not a usable number (which the decoder logs).
        std::int32_t interstitialMaxPerSession = 0;
        std::int32_t interstitialMaxPerDay = 0;
        float interstitialCooldownAfterRewardedSeconds = 0;
        std::int32_t interstitialMinCompletedLevel = 0;

        bool operator==(const Data&) const = default;
    };

    /// Absent when the answer has no (or a null) "data" member.
    std::optional<Data> data;
};

}  // namespace Brisko
