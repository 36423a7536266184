// Records that the ad-mediation SDK passes to its notifications, and its enumerations.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace platform::mediation {

enum class AdFormat { Interstitial, Rewarded, Banner };

// The ad format text of an ad information record: "INTER", "REWARDED" or "BANNER".
std::string_view AdFormatLabel(AdFormat format);

struct AdInfo {
    std::string adUnitIdentifier;
    std::string adFormat;  // AdFormatLabel
    std::string networkName;
    std::string networkPlacement;
    std::string placement;
    double revenue = 0;  // US dollars
};

enum class ErrorCode : std::int32_t {
    Unspecified = -1,
    NoFill = 204,
    AdLoadFailed = -5001,
    NetworkError = -1000,
    NetworkTimeout = -1001,
    NoNetwork = -1009,
    FullscreenAdAlreadyShowing = -23,
    FullscreenAdNotReady = -24,
};

// The code's name (for example "NoFill"), or its number when it has none.
std::string ErrorCodeName(std::int32_t code);

struct ErrorInfo {
    std::int32_t code = static_cast<std::int32_t>(ErrorCode::Unspecified);
    std::string message;
};

struct Reward {
    std::string label;
    std::int32_t amount = 0;
};

// Handed to the initialized notification. Nothing in the SDK reads it.
struct SdkConfiguration {
    bool isSuccessfullyInitialized = true;
    std::string countryCode = "US";
};

enum class BannerPosition : std::int32_t {
    TopLeft = 0,
    TopCenter = 1,
    TopRight = 2,
    Centered = 3,
    CenterLeft = 4,
    CenterRight = 5,
    BottomLeft = 6,
    BottomCenter = 7,
    BottomRight = 8,
};

}  // namespace platform::mediation
