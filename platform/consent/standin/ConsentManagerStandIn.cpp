/*
 * Turns a decision and the settings into a TcModel, encodes it, and lays out the same choices
 * again as separate preference values. Store runs Keys and hands the map to the writer only if
 * encoding succeeded, so a failed encoding leaves the preferences untouched. A decision holds just
 * the answers; the vendor ids and the numbers of purposes and features come from the settings.
 */
#include "platform/consent/standin/ConsentManagerStandIn.h"

#include <algorithm>

#include "platform/consent/TcEncoder.h"

namespace platform::consent {

ConsentDecision ConsentDecision::AcceptAll(const ConsentManagerSettings& settings) {
    ConsentDecision decision;
    // The limit is the width of the bitset, whose set throws for a position past its end.
    for (int i = 0; i < std::min(settings.purposeCount, 24); ++i)
        decision.purposesConsent.set(static_cast<std::size_t>(i));
    // Purpose 1 (store and access) has no legitimate-interest basis under TCF v2.2; 3 to 6 lost it too.
    for (int i = 1; i < std::min(settings.purposeCount, 24); ++i)
        if (i < 2 || i > 5) decision.purposesLegitimateInterest.set(static_cast<std::size_t>(i));
    for (int i = 0; i < std::min(settings.specialFeatureCount, 12); ++i)
        decision.specialFeatureOptIns.set(static_cast<std::size_t>(i));
    decision.vendorsConsent = true;
    return decision;
}

// A default decision has every bit clear. Its purposes are still stored, as a row of zeros one
// character per declared purpose.
ConsentDecision ConsentDecision::RejectAll() {
    return {};
}

std::string BinaryString(const std::bitset<24>& bits, int count) {
    std::string out;
    // The length follows count and not the highest set bit, so declared but refused purposes show
    // as '0'.
    for (int i = 0; i < std::min(count, 24); ++i)
        out.push_back(bits[static_cast<std::size_t>(i)] ? '1' : '0');
    return out;
}

std::string BinaryString(const VendorIds& ids) {
    // As long as the highest id: 1 and 3 give "101", and an empty set gives an empty string.
    std::string out(ids.empty() ? 0 : *ids.rbegin(), '0');
    for (std::uint16_t id : ids)
        if (id > 0) out[id - 1u] = '1';
    return out;
}

android::PreferenceMap ConsentManagerStandIn::Keys(const ConsentDecision& decision, std::int64_t now,
                                                   std::string* error) const {
    TcModel model;
    model.created = now;
    model.lastUpdated = now;
    model.cmpId = settings_.cmpId;
    model.cmpVersion = settings_.cmpVersion;
    model.consentScreen = 1;
    model.consentLanguage = settings_.consentLanguage;
    model.vendorListVersion = settings_.vendorListVersion;
    model.policyVersion = TcModel::POLICY_VERSION_2_2;
    model.isServiceSpecific = true;
    model.specialFeatureOptIns = decision.specialFeatureOptIns;
    model.purposesConsent = decision.purposesConsent;
    model.purposesLITransparency = decision.purposesLegitimateInterest;
    model.publisherCC = settings_.publisherCC;
    if (decision.vendorsConsent) model.vendorConsents = settings_.vendors;
    // Legitimate interest is established for the list's vendors whatever the answer; the player
    // objects to it per purpose.
    if (decision.purposesLegitimateInterest.any()) model.vendorLegitimateInterests = settings_.vendors;
    TcEncodeResult tc = EncodeTcString(model);
    // The caller's error is written only here and stays as it was on success; the map returned is
    // empty.
    if (!tc.Ok()) {
        if (error) *error = "the TC string could not be made: " + tc.error;
        return {};
    }
    // Widened to 24 bits because BinaryString takes that size.
    std::bitset<24> specialFeatures;
    for (std::size_t i = 0; i < 12; ++i)
        specialFeatures[i] = decision.specialFeatureOptIns[i];
    // The keys cut purposes and features at the declared counts, while the TC string carries every
    // bit of the decision.
    return {
        {"IABTCF_CmpSdkID", std::int32_t{settings_.cmpId}},
        {"IABTCF_CmpSdkVersion", std::int32_t{settings_.cmpVersion}},
        {"IABTCF_PolicyVersion", std::int32_t{model.policyVersion}},
        {"IABTCF_gdprApplies", std::int32_t{settings_.gdprApplies ? 1 : 0}},
        {"IABTCF_PublisherCC", settings_.publisherCC},
        {"IABTCF_PurposeOneTreatment", std::int32_t{model.purposeOneTreatment ? 1 : 0}},
        {"IABTCF_UseNonStandardTexts", std::int32_t{model.useNonStandardTexts ? 1 : 0}},
        {"IABTCF_TCString", tc.text},
        {"IABTCF_VendorConsents", BinaryString(model.vendorConsents)},
        {"IABTCF_VendorLegitimateInterests", BinaryString(model.vendorLegitimateInterests)},
        {"IABTCF_PurposeConsents", BinaryString(decision.purposesConsent, settings_.purposeCount)},
        {"IABTCF_PurposeLegitimateInterests",
         BinaryString(decision.purposesLegitimateInterest, settings_.purposeCount)},
        {"IABTCF_SpecialFeaturesOptIns", BinaryString(specialFeatures, settings_.specialFeatureCount)},
    };
}

std::string ConsentManagerStandIn::Store(const ConsentDecision& decision, std::int64_t now) const {
    if (!store_) return "no consent store";
    std::string error;
    android::PreferenceMap keys = Keys(decision, now, &error);
    // Keys reports failure through this string alone, so it is tested before anything is written.
    if (!error.empty()) return error;
    return store_->PutDefaultSharedPreferences(keys);
}

}  // namespace platform::consent
