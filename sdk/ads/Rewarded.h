/// \file
/// The rewarded ad: one ad unit kept loaded, carrying the game's reward callback for the current
/// show. The callback runs at most once per hand-over, whatever the order of reward and close.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Event.h"
#include "platform/mediation/MediationSdk.h"
#include "sdk/ads/FullscreenAdType.h"

namespace Brisko {

class Rewarded final : public FullscreenAdType {
public:
    /// Shared by every rewarded ad; main thread.
    static inline engine::Event<> OnBeforeShow;
    static inline engine::Event<> OnAfterShow;

    /// Registers the notifications and starts the first load.
    static std::shared_ptr<Rewarded> Create(std::shared_ptr<platform::mediation::MediationSdk> mediation);

    bool IsReady() override;
    bool Show() override;
    void Dispose() override;
    /// Replaces any earlier callback, also one that was never called.
    void SetReward(std::function<void()> reward) { _onRewarded = std::move(reward); }

private:
    using AdInfo = platform::mediation::AdInfo;
    using ErrorInfo = platform::mediation::ErrorInfo;
    using Reward = platform::mediation::Reward;

    explicit Rewarded(std::shared_ptr<platform::mediation::MediationSdk> mediation);
    void Register(const std::shared_ptr<Rewarded>& self);

    static std::string _adUnitID();

    void LoadAd() override { LoadRewardedAd(); }
    void LoadRewardedAd();
    void OnAdLoadedEvent(const std::string& adUnitId, const AdInfo& adInfo);
    void OnAdLoadFailedEvent(const std::string& adUnitId, const ErrorInfo& errorInfo);
    void OnAdDisplayFailedEvent(const std::string& adUnitId, const ErrorInfo& errorInfo,
                                const AdInfo& adInfo);
    void OnAdDisplayedEvent(const std::string& adUnitId, const AdInfo& adInfo);
    void OnAdHiddenEvent(const std::string& adUnitId, const AdInfo& adInfo);
    void OnAdReceivedRewardEvent(const std::string& adUnitId, const Reward& reward, const AdInfo& adInfo);

    std::shared_ptr<platform::mediation::MediationSdk> _mediation;
    std::function<void()> _onRewarded;

    struct Subscriptions {
        std::uint64_t loaded = 0, loadFailed = 0, displayFailed = 0, displayed = 0, hidden = 0, reward = 0;
    } _subscriptions;
};

}  // namespace Brisko
