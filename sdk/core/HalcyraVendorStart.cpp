// The bootstrap's start of the social and attribution SDKs, on the main thread.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "platform/attribution/AttributionHost.h"
#include "sdk/core/FacebookInitializer.h"
#include "sdk/core/Halcyra.h"
#include "sdk/core/HalcyraLogger.h"
#include "sdk/core/Keys.h"
#include "sdk/core/VendorSdks.h"

namespace Brisko {

void Halcyra::InitializeFacebook() {
    HalcyraLogger::Info("Initializing Facebook SDK");
    FacebookInitializer::Initialize();
}

void Halcyra::InitializeSingularSDK() {
    HalcyraLogger::Info("Initializing Singular SDK");
    auto attribution = Vendors::Attribution();
    // Without an attribution SDK no host object is made.
    if (!attribution) return;
    // On a repeated call the earlier host is destroyed and its pointer cleared before a new one is
    // made, so the SDK is not left pointing at a destroyed component if creation then fails.
    if (platform::attribution::AttributionHost* host = attribution->Host()) {
        engine::Destroy(host);
        attribution->SetHost(nullptr);
    }
    using platform::attribution::AttributionHost;
    // A failed creation leaves the host empty, and initialization still goes ahead.
    if (engine::GameObject* go = engine::GameObject::Create(std::string(AttributionHost::OBJECT_NAME)))
        attribution->SetHost(go->AddComponent<AttributionHost>());
    // The host is set before this call, and registration for ad network attribution follows it.
    attribution->Initialize(Keys::HALCYRA_SINGULAR_API_KEY, Keys::HALCYRA_SINGULAR_SECRET_KEY);
    attribution->RegisterAppForAdNetworkAttribution();
}

}  // namespace Brisko
