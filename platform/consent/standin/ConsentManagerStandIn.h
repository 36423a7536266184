// Stand-in for a consent-management platform's SDK: turns the player's answer into a TC string and
// the IABTCF_ keys TCF's CMP API for mobile defines, and writes them into the platform's default
// shared preferences, where the SDK and every ad partner read them.
#pragma once

#include <bitset>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/android/PreferenceValue.h"
#include "platform/android/PreferencesWriter.h"
#include "platform/consent/TcModel.h"

namespace platform::consent {

// What this stand-in is to the ad partners: its registration and the vendor list it shows.
struct ConsentManagerSettings {
    std::uint16_t cmpId = 300;
    std::uint16_t cmpVersion = 1;
    std::uint16_t vendorListVersion = 1;
    std::string consentLanguage = "EN";
    std::string publisherCC = "DE";
    bool gdprApplies = true;
    // The purposes and special features its vendor list declares (TCF v2.2: 11 and 2).
    int purposeCount = 11;
    int specialFeatureCount = 2;
    VendorIds vendors = {1, 2, 3, 10, 25, 50};
};

// The player's answer. Bit i is purpose (or special feature) i + 1.
struct ConsentDecision {
    std::bitset<24> purposesConsent;
    std::bitset<24> purposesLegitimateInterest;
    std::bitset<12> specialFeatureOptIns;
    bool vendorsConsent = false;  // every vendor of the list, or none

    static ConsentDecision AcceptAll(const ConsentManagerSettings& settings);
    static ConsentDecision RejectAll();
    bool operator==(const ConsentDecision&) const = default;
};

// "0101...": character n - 1 is id n.
std::string BinaryString(const std::bitset<24>& bits, int count);
std::string BinaryString(const VendorIds& ids);

class ConsentManagerStandIn {
public:
    ConsentManagerStandIn(std::shared_ptr<android::PreferencesWriter> store,
                          ConsentManagerSettings settings = {})
        : store_(std::move(store)), settings_(std::move(settings)) {}

    const ConsentManagerSettings& Settings() const { return settings_; }

    // The keys and values Store writes for `decision` made at `nowDeciseconds` (since 1970, UTC).
    android::PreferenceMap Keys(const ConsentDecision& decision, std::int64_t nowDeciseconds,
                                std::string* error = nullptr) const;
    // Empty on success, else why nothing was written.
    std::string Store(const ConsentDecision& decision, std::int64_t nowDeciseconds) const;

private:
    std::shared_ptr<android::PreferencesWriter> store_;
    ConsentManagerSettings settings_;
};

}  // namespace platform::consent
