/*
 * Keeps one process-wide consent store in a function-local static; callers share ownership, so
 * replacing it leaves their copies alive.
 */
#include "game/consent/ConsentStore.h"

#include <utility>

namespace trailtown {
namespace {

std::shared_ptr<ConsentStore>& Slot() {
    static std::shared_ptr<ConsentStore> store;
    return store;
}

}  // namespace

void InstallConsentStore(std::shared_ptr<ConsentStore> store) {
    Slot() = std::move(store);
}

std::shared_ptr<ConsentStore> InstalledConsentStore() {
    return Slot();
}

}  // namespace trailtown
