/*
 * Drives the social SDK from one component that outlives scene loads. SetSocialSdk stores the SDK
 * in a function-local static and has to run before the first Awake, which starts it. The init
 * callback and later resumes both end in ActivateIfInitialized, which reports nothing until the
 * SDK says it is initialized.
 */
#include "game/ads/FB_init_SDK.h"

#include <exception>
#include <string>
#include <utility>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "platform/social/SocialSdk.h"

namespace trailtown {
namespace {

std::shared_ptr<platform::social::SocialSdk>& Social() {
    static std::shared_ptr<platform::social::SocialSdk> social;
    return social;
}

}  // namespace

void FB_init_SDK::SetSocialSdk(std::shared_ptr<platform::social::SocialSdk> social) {
    Social() = std::move(social);
}

void FB_init_SDK::Awake() {
    engine::DontDestroyOnLoad(gameObject);
    if (instance && instance.Get() != this) {
        engine::Destroy(gameObject);
        return;
    }
    instance = this;
    if (engine::Application::Platform() == engine::RuntimePlatform::IPhonePlayer)
        engine::Application::SetTargetFrameRate(60);
    auto social = Social();
    if (!social) return;
    try {
        social->Init(&FB_init_SDK::InitCallback);
    } catch (const std::exception& e) {
        // Logged and swallowed, so a failed start does not escape from Awake.
        engine::Log::Error(std::string("Social SDK initialization failed: ") + e.what());
    }
}

void FB_init_SDK::InitCallback() {
    ActivateIfInitialized();
}

void FB_init_SDK::OnApplicationPause(bool paused) {
    // A resume during initialization reports nothing; InitCallback makes that report later.
    if (!paused) ActivateIfInitialized();
}

void FB_init_SDK::ActivateIfInitialized() {
    auto social = Social();
    if (social && social->IsInitialized()) social->ActivateApp();
}

}  // namespace trailtown
