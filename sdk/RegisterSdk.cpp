/*
 * Ties the SDK to the engine in one pass: component types, then the vendor SDKs, then the ads
 * manager's entry points, and last the hooks for after the first scene load. Halcyra receives the
 * ads manager as two function addresses. None of the hooked work runs inside RegisterSdk itself;
 * it is only queued here.
 */
#include "sdk/RegisterSdk.h"

#include <utility>

#include "engine/core/Application.h"
#include "engine/core/Reflection.h"
#include "platform/attribution/AttributionHost.h"
#include "sdk/ads/AdsManager.h"
#include "sdk/core/Halcyra.h"
#include "sdk/core/MainThreadDispatcher.h"
#include "sdk/diagnostics/SelfCheckRunner.h"
#include "sdk/events/EventTracker.h"

namespace Brisko {

void RegisterSdkComponents() {
    engine::Registry::RegisterComponent<MainThreadDispatcher>("MainThreadDispatcher");
    platform::attribution::RegisterAttributionComponents();
}

void RegisterSdk(VendorSdks vendors) {
    RegisterSdkComponents();
    Vendors::Install(std::move(vendors));
    Halcyra::SetAdsManagerEntry({&AdsManager::PrepareManager, &AdsManager::Initialize});
    engine::Application::AddAfterFirstSceneLoadHook(&Halcyra::AfterSceneLoad);
    engine::Application::AddAfterFirstSceneLoadHook(&EventTracker::AfterSceneLoad);
    // After the bootstrap's hook, which creates the dispatcher the check posts to.
    engine::Application::AddAfterFirstSceneLoadHook(&SelfCheckRunner::AfterSceneLoad);
}

}  // namespace Brisko
