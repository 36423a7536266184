/// \file
/// The one entry point through which a game uses advertising. Starts banner, interstitial and
/// rewarded ads in the configured order once the mediation SDK is ready, and forwards show, ready
/// and hide calls to them; a call for an ad type that does not exist logs and answers false or 0.
/// Static; main thread.
#pragma once

#include <functional>
#include <string>

#include "engine/core/Event.h"
#include "sdk/ads/AdType.h"
#include "sdk/ads/Interstitial.h"
#include "sdk/ads/Rewarded.h"

namespace engine {
class Camera;
}

namespace Brisko {

/// The game's facade for ads: show, ready and hide for each ad type, and the events around them.
class AdsManager {
public:
    /// Raised once when the start has run to its end, then emptied: a later subscriber is never called.
    static inline engine::Event<> OnInitialized;
    /// Raised every time the rewarded ad has loaded.
    static inline engine::Event<> OnRewardedAdLoaded;
    /// Right before an interstitial is asked to show.
    static inline engine::Event<>& OnBeforeInterstitial = Interstitial::OnBeforeShow;
    /// Also when the interstitial failed to display, so the game can resume.
    static inline engine::Event<>& OnAfterInterstitial = Interstitial::OnAfterShow;
    /// Right before a rewarded ad is asked to show.
    static inline engine::Event<>& OnBeforeRewarded = Rewarded::OnBeforeShow;
    /// When the rewarded ad has closed, or failed to display.
    static inline engine::Event<>& OnAfterRewarded = Rewarded::OnAfterShow;

    /// Published for optional ad plug-ins; nothing here reads them.
    static inline std::string US_PRIVACY_STRING;
    static inline bool HAS_USER_CONSENT = false;
    /// Start hooks of optional ad plug-ins, none of which is part of this build.
    static inline std::function<bool()> InitializePlayOnDelegate;
    static inline std::function<void()> DisposePlayOnDelegate;
    static inline std::function<void(engine::Camera*)> InitializeAdvertyDeletage;
    static inline std::function<void()> InitializeAPSDelegate;

    /// Only the first call counts; the start waits for the mediation SDK when it is not ready yet.
    static void Initialize(AdType activeAdTypes);
    /// The bootstrap's call once the mediation SDK is ready.
    static void PrepareManager();

    static bool IsInterstitialReady();
    /// Seconds until an interstitial may be shown; negative once it may.
    static float GetTimeUntilNextInterstitial();
    static bool ShowInterstitial();
    static bool IsRewardedReady();
    /// False without a callback. The callback is kept for the next reward even when this returns
    /// false, and runs at most once.
    static bool ShowRewarded(std::function<void()> rewardCallback);
    static bool IsBannerDisplayed();
    static bool IsBannerReady();
    /// Before the banner exists these decide whether it is created shown or hidden.
    static void ShowBanner();
    static void HideBanner();

    /// Disposes banner, rewarded, interstitial (in that order) for the flags set; a disabled type is
    /// never created again.
    static void DisableAdType(AdType adType);
    static void DisableBanner();
    static void DisableInterstitial();
    static void DisableRewarded();

    /// True when every flag of `adType` is active.
    static bool IsAdTypeActive(AdType adType);
};

}  // namespace Brisko
