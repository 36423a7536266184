/// \file
/// The interstitial: one ad unit kept loaded, shown no sooner than `interstitialInterval` seconds of
/// real time after the last full-screen ad closed (and never during the first interval after start), and
/// only within the publisher's limits (InterstitialLimits.h).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "platform/mediation/MediationSdk.h"
#include "sdk/ads/FullscreenAdType.h"

namespace Brisko {

class Interstitial final : public FullscreenAdType {
public:
    /// Shared by every interstitial; main thread.
    static inline engine::Event<> OnBeforeShow;
    static inline engine::Event<> OnAfterShow;

    /// Registers the notifications and starts the first load.
    static std::shared_ptr<Interstitial> Create(std::shared_ptr<platform::mediation::MediationSdk> mediation);

    bool IsReady() override;
    bool Show() override;
    void Dispose() override;
    /// Negative once an interstitial may be shown.
    float GetTimeUntilNextInterstitial() const;

private:
    using AdInfo = platform::mediation::AdInfo;
    using ErrorInfo = platform::mediation::ErrorInfo;
    using Reward = platform::mediation::Reward;

    explicit Interstitial(std::shared_ptr<platform::mediation::MediationSdk> mediation);
    void Register(const std::shared_ptr<Interstitial>& self);

    static std::string _adUnitID();
    static float _interval();

    void LoadAd() override { LoadInterstitialAd(); }
    void LoadInterstitialAd();
    void OnAdLoadedEvent(const std::string& adUnitId, const AdInfo& adInfo);
    void OnAdLoadFailedEvent(const std::string& adUnitId, const ErrorInfo& errorInfo);
    void OnAdDisplayFailedEvent(const std::string& adUnitId, const ErrorInfo& errorInfo,
                                const AdInfo& adInfo);
    void OnAdHiddenEvent(const std::string& adUnitId, const AdInfo& adInfo);
    void ResetTimer(const std::string& adUnitId, const AdInfo& adInfo);
    void ResetTimerForRewarded(const std::string& adUnitId, const Reward& reward, const AdInfo& adInfo);

    std::shared_ptr<platform::mediation::MediationSdk> _mediation;
    float _lastInterstitialTimestamp = 0;

    struct Subscriptions {
        std::uint64_t loaded = 0, loadFailed = 0, displayFailed = 0, hidden = 0, hiddenTimer = 0;
        std::uint64_t rewardedHidden = 0, rewardedReward = 0;
    } _subscriptions;
};

}  // namespace Brisko
