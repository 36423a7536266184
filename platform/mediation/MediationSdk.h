// The ad-mediation SDK as the publisher SDK calls it: key, initialization with ad units, user id and
// consent flags, full-screen and banner ads with their notifications, a debugger. A real vendor SDK
// could sit behind it; MediationStandIn is this project's.
//
// Threads: the initialized notification may fire on a thread of the SDK's choosing; every other
// notification fires on the main thread. Calls may come from any thread.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/mediation/MediationTypes.h"
#include "platform/mediation/Notification.h"

namespace platform::mediation {

struct FullscreenAdNotifications {
    Notification<const std::string&, const AdInfo&> loaded;
    Notification<const std::string&, const ErrorInfo&> loadFailed;
    Notification<const std::string&, const AdInfo&> displayed;
    Notification<const std::string&, const ErrorInfo&, const AdInfo&> displayFailed;
    Notification<const std::string&, const AdInfo&> clicked;
    Notification<const std::string&, const AdInfo&> hidden;
    Notification<const std::string&, const AdInfo&> revenuePaid;
};

struct RewardedAdNotifications : FullscreenAdNotifications {
    Notification<const std::string&, const Reward&, const AdInfo&> receivedReward;
};

struct BannerNotifications {
    Notification<const std::string&, const AdInfo&> loaded;
    Notification<const std::string&, const ErrorInfo&> loadFailed;
    Notification<const std::string&, const AdInfo&> clicked;
    Notification<const std::string&, const AdInfo&> revenuePaid;
};

class MediationSdk {
public:
    virtual ~MediationSdk() = default;

    Notification<const SdkConfiguration&> sdkInitialized;
    FullscreenAdNotifications interstitial;
    RewardedAdNotifications rewarded;
    BannerNotifications banner;

    virtual void SetSdkKey(std::string_view key) = 0;
    virtual void InitializeSdk(std::vector<std::string> adUnitIds) = 0;
    virtual bool IsInitialized() const = 0;

    virtual void SetUserId(std::string_view userId) = 0;
    virtual void SetHasUserConsent(bool consent) = 0;
    virtual void SetDoNotSell(bool doNotSell) = 0;
    virtual void SetIsAgeRestrictedUser(bool restricted) = 0;

    virtual void LoadInterstitial(const std::string& adUnitId) = 0;
    virtual bool IsInterstitialReady(const std::string& adUnitId) const = 0;
    virtual void ShowInterstitial(const std::string& adUnitId, const std::string& placement = {},
                                  const std::string& customData = {}) = 0;

    virtual void LoadRewardedAd(const std::string& adUnitId) = 0;
    virtual bool IsRewardedAdReady(const std::string& adUnitId) const = 0;
    virtual void ShowRewardedAd(const std::string& adUnitId, const std::string& placement = {},
                                const std::string& customData = {}) = 0;

    virtual void CreateBanner(const std::string& adUnitId, BannerPosition position) = 0;
    virtual void ShowBanner(const std::string& adUnitId) = 0;
    virtual void HideBanner(const std::string& adUnitId) = 0;
    virtual void DestroyBanner(const std::string& adUnitId) = 0;

    virtual void ShowMediationDebugger() = 0;
};

}  // namespace platform::mediation
