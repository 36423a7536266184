/*
 * Turns the player's consent answer into purpose and vendor flags and hands them to the consent
 * manager, which shares one preferences bridge with the reads here. Reads go straight to that
 * bridge: a non-empty TC string counts as an answer already given, and the purposes are parsed
 * from their stored text of ones and zeros. Saving builds the decision, stores it with a timestamp
 * and logs it only when the store reports no error.
 */
#include "app/StandInConsent.h"

#include <chrono>
#include <utility>

#include "app/GameIdentity.h"
#include "engine/core/Log.h"
#include "platform/android/xmlfile/XmlFileAndroidBridge.h"
#include "platform/consent/standin/ConsentManagerStandIn.h"

namespace trailtown {
namespace {

namespace android = platform::android;
namespace consent = platform::consent;

constexpr const char* TC_STRING_KEY = "IABTCF_TCString";
constexpr const char* PURPOSE_CONSENTS_KEY = "IABTCF_PurposeConsents";

// Purposes a vendor may base on legitimate interest under TCF v2.2: not 1, not 3 to 6.
bool LegitimateInterestAllowed(std::size_t bit) {
    // Bits count from zero and purposes from one: bit 1 is purpose 2 and bit 6 is purpose 7, while
    // bits 0 and 2 to 5 are refused.
    return bit == 1 || bit >= 6;
}

// A lookup error, a missing key and a value that is not text all come back as an empty string, so
// callers treat them alike as nothing stored.
std::string StoredText(const android::XmlFileAndroidBridge& bridge, const char* key) {
    android::PreferenceLookup lookup = bridge.FindDefaultSharedPreference(key);
    if (!lookup.error.empty() || !lookup.value) return {};
    const auto* text = std::get_if<std::string>(&*lookup.value);
    return text ? *text : std::string();
}

consent::ConsentDecision Decision(const ConsentAnswer& answer,
                                  const consent::ConsentManagerSettings& settings) {
    switch (answer.kind) {
        case ConsentAnswer::Kind::AcceptAll:
            return consent::ConsentDecision::AcceptAll(settings);
        case ConsentAnswer::Kind::RejectAll:
            return consent::ConsentDecision::RejectAll();
        case ConsentAnswer::Kind::Chosen:
            break;
    }
    // Purposes 1, 2 and 3 chosen, for example, give consent on bits 0, 1 and 2 but legitimate
    // interest on bit 1 alone.
    consent::ConsentDecision decision;
    decision.purposesConsent = answer.purposes;
    for (std::size_t bit = 0; bit < 24; ++bit)
        decision.purposesLegitimateInterest[bit] = answer.purposes[bit] && LegitimateInterestAllowed(bit);
    // Vendors get consent as soon as one purpose is chosen, and none when the player left them all
    // off.
    decision.vendorsConsent = answer.purposes.any();
    return decision;
}

const char* KindName(ConsentAnswer::Kind kind) {
    switch (kind) {
        case ConsentAnswer::Kind::AcceptAll:
            return "accept all";
        case ConsentAnswer::Kind::RejectAll:
            return "reject all";
        case ConsentAnswer::Kind::Chosen:
            return "chosen purposes";
    }
    return "";
}

class StandInConsentStore : public ConsentStore {
public:
    StandInConsentStore(std::shared_ptr<android::XmlFileAndroidBridge> bridge, bool ask)
        : bridge_(std::move(bridge)), cmp_(bridge_), ask_(ask) {}

    // Without a bridge there is nowhere to look for an answer, so the prompt stays closed even
    // when `ask` is set.
    bool AskAtStart() const override {
        return ask_ && bridge_ && StoredText(*bridge_, TC_STRING_KEY).empty();
    }

    std::bitset<24> StoredPurposes() const override {
        std::bitset<24> bits;
        if (!bridge_) return bits;
        std::string stored = StoredText(*bridge_, PURPOSE_CONSENTS_KEY);
        // Character i is bit i, so "101" sets bits 0 and 2. Shorter text leaves the remaining bits
        // clear, longer text is cut at 24, and a character other than '1' reads as no.
        for (std::size_t i = 0; i < stored.size() && i < bits.size(); ++i)
            bits[i] = stored[i] == '1';
        return bits;
    }

    std::string Save(const ConsentAnswer& answer) override {
        using namespace std::chrono;
        // Tenths of a second since the epoch, rounded down: 1234 ms becomes 12.
        const auto now = duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count() / 100;
        consent::ConsentDecision decision = Decision(answer, cmp_.Settings());
        std::string error = cmp_.Store(decision, now);
        if (error.empty())
            engine::Log::Info(std::string("Consent stored (") + KindName(answer.kind) + "): purposes " +
                              consent::BinaryString(decision.purposesConsent, cmp_.Settings().purposeCount));
        return error;
    }

private:
    // Must stay declared before cmp_: members are initialised in declaration order, and cmp_ is
    // built from this one after the constructor's parameter has been moved from.
    std::shared_ptr<android::XmlFileAndroidBridge> bridge_;
    consent::ConsentManagerStandIn cmp_;
    bool ask_;
};

}  // namespace

std::filesystem::path DefaultSharedPreferencesFile(const std::filesystem::path& dataDirectory) {
    return dataDirectory / "shared_prefs" / (std::string(GameIdentity().bundleId) + "_preferences.xml");
}

std::shared_ptr<ConsentStore> MakeStandInConsentStore(std::shared_ptr<android::XmlFileAndroidBridge> bridge,
                                                      bool ask) {
    return std::make_shared<StandInConsentStore>(std::move(bridge), ask);
}

}  // namespace trailtown
