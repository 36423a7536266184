// The choices a TCF v2 consent string (TC string) carries: the core segment's fields, the vendor
// sets and the publisher restrictions. Plain values; TcEncoder and TcDecoder turn them into the
// string and back.
#pragma once

#include <bitset>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace platform::consent {

// Vendor ids as the global vendor list numbers them (1 to 65535).
using VendorIds = std::set<std::uint16_t>;

// first to last, both included.
struct VendorRange {
    std::uint16_t first = 0;
    std::uint16_t last = 0;
    bool operator==(const VendorRange&) const = default;
};

// A restriction may name any vendor id, so its vendors stay ranges: sorted, without overlaps or
// neighbours (as the decoder gives them back).
struct PublisherRestriction {
    std::uint8_t purposeId = 0;        // 1 to 63
    std::uint8_t restrictionType = 0;  // 0 not allowed, 1 consent required, 2 legitimate interest required
    std::vector<VendorRange> vendors;
    bool operator==(const PublisherRestriction&) const = default;
};

struct TcModel {
    static constexpr int VERSION = 2;
    static constexpr int POLICY_VERSION_2_2 = 5;

    // Deciseconds since 1970-01-01 UTC.
    std::int64_t created = 0;
    std::int64_t lastUpdated = 0;
    std::uint16_t cmpId = 0;                          // 12 bits
    std::uint16_t cmpVersion = 0;                     // 12 bits
    std::uint8_t consentScreen = 0;                   // 6 bits
    std::string consentLanguage = "EN";               // two letters A-Z
    std::uint16_t vendorListVersion = 0;              // 12 bits
    std::uint8_t policyVersion = POLICY_VERSION_2_2;  // 6 bits
    bool isServiceSpecific = true;
    bool useNonStandardTexts = false;
    // Bit i is special feature, purpose i + 1.
    std::bitset<12> specialFeatureOptIns;
    std::bitset<24> purposesConsent;
    std::bitset<24> purposesLITransparency;
    bool purposeOneTreatment = false;
    std::string publisherCC = "AA";  // two letters A-Z
    VendorIds vendorConsents;
    VendorIds vendorLegitimateInterests;
    std::vector<PublisherRestriction> publisherRestrictions;
    // The segments after the core one ('.'-separated), kept as they were written.
    std::vector<std::string> otherSegments;

    bool operator==(const TcModel&) const = default;
};

}  // namespace platform::consent
