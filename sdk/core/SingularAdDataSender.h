// Forwards each ad-revenue notification of the mediation SDK to the attribution SDK as a revenue
// record, and reports the 5th and 10th paid interstitial and rewarded ads of a run as named events
// ("IS_5", "IS_10", "RV_5", "RV_10"). Main thread.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/mediation/MediationTypes.h"

namespace Brisko {

class SingularAdDataSender {
public:
    // The mediation platform named in every revenue record; the attribution service groups revenue by it.
    static constexpr std::string_view AD_PLATFORM = "AppLovin";
    static constexpr std::string_view CURRENCY = "USD";

    static inline std::int32_t IS_COUNT = 0;
    static inline std::int32_t RV_COUNT = 0;

    static void SendAdData(const std::string& adUnitID, const platform::mediation::AdInfo& adInfo);
};

}  // namespace Brisko
