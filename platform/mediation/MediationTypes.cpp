/*
 * Turns ad formats and error codes into text.
 */
#include "platform/mediation/MediationTypes.h"

namespace platform::mediation {

std::string_view AdFormatLabel(AdFormat format) {
    switch (format) {
        case AdFormat::Interstitial:
            return "INTER";
        case AdFormat::Rewarded:
            return "REWARDED";
        case AdFormat::Banner:
            return "BANNER";
    }
    // Reached by a value outside the enumeration; without a default label, a compiler can warn
    // about a format that has no case.
    return "";
}

std::string ErrorCodeName(std::int32_t code) {
    // ErrorCode has a fixed underlying type, so casting an unlisted number is well defined and
    // simply matches no case.
    switch (static_cast<ErrorCode>(code)) {
        case ErrorCode::Unspecified:
            return "Unspecified";
        case ErrorCode::NoFill:
            return "NoFill";
        case ErrorCode::AdLoadFailed:
            return "AdLoadFailed";
        case ErrorCode::NetworkError:
            return "NetworkError";
        case ErrorCode::NetworkTimeout:
            return "NetworkTimeout";
        case ErrorCode::NoNetwork:
            return "NoNetwork";
        case ErrorCode::FullscreenAdAlreadyShowing:
            return "FullscreenAdAlreadyShowing";
        case ErrorCode::FullscreenAdNotReady:
            return "FullscreenAdNotReady";
    }
    // 204 gives "NoFill", while 500 gives "500".
    return std::to_string(code);
}

}  // namespace platform::mediation
