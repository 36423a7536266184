/*
 * Keeps one process-wide set of vendor SDK pointers behind a mutex. Install replaces the set as a
 * whole, and each getter hands out a copy of one pointer, which is null while nothing is installed
 * for it.
 */
#include "sdk/core/VendorSdks.h"

#include <mutex>

namespace Brisko {
namespace {

struct Installed {
    std::mutex mutex;
    VendorSdks sdks;
};

Installed& State() {
    static Installed* state = new Installed();  // notifications may still arrive during teardown
    return *state;
}

}  // namespace

void Vendors::Install(VendorSdks sdks) {
    std::lock_guard lock(State().mutex);
    State().sdks = std::move(sdks);
}

std::shared_ptr<platform::mediation::MediationSdk> Vendors::Mediation() {
    std::lock_guard lock(State().mutex);
    // The copy is made under the lock and shares ownership, so a later Install cannot destroy an
    // SDK its caller still holds.
    return State().sdks.mediation;
}

std::shared_ptr<platform::attribution::AttributionSdk> Vendors::Attribution() {
    std::lock_guard lock(State().mutex);
    return State().sdks.attribution;
}

std::shared_ptr<platform::social::SocialSdk> Vendors::Social() {
    std::lock_guard lock(State().mutex);
    return State().sdks.social;
}

std::shared_ptr<platform::android::AndroidBridge> Vendors::Android() {
    std::lock_guard lock(State().mutex);
    return State().sdks.android;
}

}  // namespace Brisko
