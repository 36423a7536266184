// The ads manager's state and its start: the settings fetch, the three creations in the configured
// order with a pause of real time after each, the plug-in hooks, then OnInitialized.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Routine.h"
#include "sdk/ads/AdType.h"
#include "sdk/ads/Banner.h"
#include "sdk/ads/Interstitial.h"
#include "sdk/ads/Rewarded.h"
#include "sdk/core/Platform.h"

namespace Brisko {

class AdsManagerImpl {
public:
    // Fetches the remote app settings and calls `onComplete` exactly once on the main thread.
    using AppSettingsFetch =
        std::function<void(Platform platform, std::string bundleId, std::function<void()> onComplete)>;

    static inline bool _isInitializeRequested = false;
    static inline AdType _activeAdTypes = AdType::All;
    static inline std::shared_ptr<Interstitial> _interstitial;
    static inline std::shared_ptr<Rewarded> _rewarded;
    static inline std::shared_ptr<Banner> _banner;

    // Starts the routine on the main-thread dispatcher; returns at its first wait.
    static void StartInitializeAdTypes();
    static engine::Routine InitializeAdTypes();
    static bool CreateBanner();
    static bool CreateInterstitial();
    static bool CreateRewarded();
    static void InternalLoadedCallback(const std::string& adUnitId,
                                       const platform::mediation::AdInfo& adInfo);

    // Empty: the publisher's settings server through AdSettings::GetAppSettings.
    static void SetAppSettingsFetch(AppSettingsFetch fetch);
    // A new launch (tests): nothing requested, all types active, no ad objects, no hooks, no fetch
    // replacement, a new session for the interstitial limits.
    static void Reset();
};

}  // namespace Brisko
