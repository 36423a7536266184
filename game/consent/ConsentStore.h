// Where the player's consent answer goes: the program installs the platform's consent-management
// platform behind this, and the prompt asks and answers through it. Main thread.
#pragma once

#include <bitset>
#include <memory>
#include <string>

namespace trailtown {

// The TCF purposes the prompt offers (their ids in the global vendor list).
enum class ConsentPurpose {
    StoreAccess = 1,      // store and/or access information on a device
    BasicAds = 2,         // use limited data to select advertising
    ProfileAds = 3,       // create profiles for personalised advertising
    PersonalisedAds = 4,  // use profiles to select personalised advertising
    MeasureAds = 7,       // measure advertising performance
};

struct ConsentAnswer {
    enum class Kind { AcceptAll, RejectAll, Chosen };
    Kind kind = Kind::RejectAll;
    std::bitset<24> purposes;  // for Chosen: bit id - 1

    static ConsentAnswer AcceptAll() { return {Kind::AcceptAll, {}}; }
    static ConsentAnswer RejectAll() { return {Kind::RejectAll, {}}; }
    bool Has(ConsentPurpose p) const { return purposes[static_cast<std::size_t>(p) - 1]; }
    bool operator==(const ConsentAnswer&) const = default;
};

class ConsentStore {
public:
    virtual ~ConsentStore() = default;

    // Whether the prompt opens by itself at the start: no answer stored and a player to ask.
    virtual bool AskAtStart() const = 0;
    // The purposes the stored answer consents to (bit id - 1), for the prompt's switches.
    virtual std::bitset<24> StoredPurposes() const = 0;
    // Empty on success, else why the answer was not stored.
    virtual std::string Save(const ConsentAnswer& answer) = 0;
};

// Null: no consent store, the prompt never opens by itself and answers go nowhere.
void InstallConsentStore(std::shared_ptr<ConsentStore> store);
std::shared_ptr<ConsentStore> InstalledConsentStore();

}  // namespace trailtown
