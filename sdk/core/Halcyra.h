/// \file
/// The SDK's bootstrap. Once the first scene has loaded (RegisterSdk hooks AfterSceneLoad in), and
/// after `initializationDelay` seconds of game time, it initializes the ad-mediation SDK; when that
/// reports ready (on a thread of its own) the consent flags are set there and the rest runs on the
/// main thread: social and attribution start, ad-revenue forwarding, the status change, the ready
/// banner, OnHalcyraInitialized, then the ads manager.
#pragma once

#include <cstdint>
#include <string_view>

#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "platform/mediation/MediationTypes.h"
#include "sdk/core/AdsManagerEntry.h"
#include "sdk/core/InitializationStatus.h"

namespace Brisko {

/// The SDK's bootstrap: starts itself after the first scene (see the file's description); the game
/// may subscribe to OnHalcyraInitialized and set a user id.
class Halcyra {
public:
    static constexpr std::string_view VERSION = "3.2.3";
    static constexpr std::string_view USER_ID_KEY = "HalcyraUserId";

    /// Written on the main thread only.
    static inline InitializationStatus initializationStatus = InitializationStatus::NotInitialized;
    /// Fired once on the main thread at the end of the start-up, then emptied.
    static inline engine::Event<> OnHalcyraInitialized;

    /// Manual start for settings with initializeOnLaunch false; otherwise only warns.
    static void Initialize();
    static bool isInitialized() { return initializationStatus == InitializationStatus::Initialized; }
    static void SetUserId(std::string_view userId);

    static void SetAdsManagerEntry(AdsManagerEntry entry);

    /// ---- the steps, in the order they run ----
    static void AfterSceneLoad();
    static engine::Routine InitializeAfterDelay();
    static void InitializeImpl();
    static void InitializeMaxSdk();
    /// On the mediation SDK's thread.
    static void OnMaxSdkInitialized(const platform::mediation::SdkConfiguration& configuration);
    static void PrepareSettings(std::int32_t& consentStatus);
    /// On the main thread, queued by OnMaxSdkInitialized.
    static void CompleteInitialization();
    static void InitializeFacebook();
    static void InitializeSingularSDK();
    static void InitializeAdsManager();
};

}  // namespace Brisko
