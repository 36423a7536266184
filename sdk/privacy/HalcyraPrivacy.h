/// \file
/// The user's privacy state: the TCF 2 consent values that a consent-management platform stored in
/// the default shared preferences (read on every access), and the tracking-consent flag and US Privacy
/// string that the bootstrap works out once the ad-mediation SDK has started.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace Brisko {

/// The consent values the SDK reads, and the flags it works out from them at start-up.
class Privacy {
public:
    static constexpr std::string_view GDPR_APPLIES_KEY = "IABTCF_gdprApplies";
    static constexpr std::string_view TC_STRING_KEY = "IABTCF_TCString";

    /// 1 when the GDPR applies, 0 when it does not or nothing is stored. Stored as an int, a boolean or
    /// a number in text all read the same. An unreadable file or value reads as 0, with a warning.
    static std::int32_t IS_GDPR_APPLICABLE();
    /// The consent string, empty when none is stored; an unreadable file or value reads as empty,
    /// with a warning.
    static std::string TCString();

    static inline bool HAS_ATT_CONSENT = true;
    static inline std::string CCPA_STRING;

    /// Has no effect on Android, nor on this desktop build.
    static void OpenAppSettings() {}
};

}  // namespace Brisko
