/*
 * Activates the social SDK at once if it already runs; otherwise starts it and leaves activation
 * to the completion handler.
 */
#include "sdk/core/FacebookInitializer.h"

#include <exception>

#include "engine/core/Log.h"
#include "sdk/core/HalcyraLogger.h"
#include "sdk/core/VendorSdks.h"

namespace Brisko {

void FacebookInitializer::Initialize() {
    auto social = Vendors::Social();
    if (!social) return;
    if (social->IsInitialized()) {
        social->ActivateApp();
        return;
    }
    try {
        social->Init(&OnFBInitialization);
    } catch (const std::exception& e) {
        engine::Log::Error(e.what());
        HalcyraLogger::Warn("Failed to initialize Facebook SDK");
    }
}

void FacebookInitializer::OnFBInitialization() {
    auto social = Vendors::Social();
    // Completion alone does not prove success, so the state is checked again, and the SDK is
    // fetched anew because it may be absent.
    if (social && social->IsInitialized())
        social->ActivateApp();
    else
        HalcyraLogger::Warn("Failed to Initialize the Facebook SDK");
}

}  // namespace Brisko
