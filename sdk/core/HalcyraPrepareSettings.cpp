// The consent step of the bootstrap; runs on the mediation SDK's notification thread.
#include <string>
#include <vector>

#include "sdk/core/Halcyra.h"
#include "sdk/core/HalcyraLogger.h"
#include "sdk/core/VendorSdks.h"
#include "sdk/privacy/HalcyraPrivacy.h"

namespace Brisko {

namespace {
constexpr std::int32_t TRACKING_AUTHORIZED = 4;
}

void Halcyra::PrepareSettings(std::int32_t& consentStatus) {
    // Set before the rest, because the do-not-sell flag, the social options and the privacy string
    // are derived from it. Any status other than 4 counts as no consent.
    Privacy::HAS_ATT_CONSENT = consentStatus == TRACKING_AUTHORIZED;
    // An absent SDK is skipped; the privacy string is still built.
    if (auto mediation = Vendors::Mediation()) {
        mediation->SetHasUserConsent(consentStatus == TRACKING_AUTHORIZED);
        mediation->SetDoNotSell(!Privacy::HAS_ATT_CONSENT);
        mediation->SetIsAgeRestrictedUser(false);
    }
    if (auto social = Vendors::Social()) {
        if (Privacy::HAS_ATT_CONSENT)
            social->SetDataProcessingOptions({});
        else
            social->SetDataProcessingOptions({"LDU"}, 0, 0);
    }
    // Four characters: version, notice given, opted out of sale, and a final "N". Consent gives
    // "1YNN", its absence "1YYN".
    Privacy::CCPA_STRING = std::string("1Y") + (Privacy::HAS_ATT_CONSENT ? "N" : "Y") + "N";
    HalcyraLogger::Debug("Is GDPR applicable?: " + std::to_string(Privacy::IS_GDPR_APPLICABLE()));
    HalcyraLogger::Debug("GDPR string: " + Privacy::TCString());
    HalcyraLogger::Debug("Privacy string: " + Privacy::CCPA_STRING);
}

}  // namespace Brisko
