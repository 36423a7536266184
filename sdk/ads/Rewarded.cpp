#include "sdk/ads/Rewarded.h"

#include <utility>

#include "sdk/ads/AdUnits.h"
#include "sdk/ads/InterstitialLimits.h"
#include "sdk/ads/NotificationBinding.h"
#include "sdk/core/HalcyraLogger.h"

namespace Brisko {

using detail::BindWeak;

Rewarded::Rewarded(std::shared_ptr<platform::mediation::MediationSdk> mediation)
    : _mediation(std::move(mediation)) {}

std::shared_ptr<Rewarded> Rewarded::Create(std::shared_ptr<platform::mediation::MediationSdk> mediation) {
    std::shared_ptr<Rewarded> self(new Rewarded(std::move(mediation)));
    self->Register(self);
    return self;
}

void Rewarded::Register(const std::shared_ptr<Rewarded>& self) {
    HalcyraLogger::Info("Createing Rewarded Ad");
    if (_mediation) {
        auto& notifications = _mediation->rewarded;
        _subscriptions.loaded = notifications.loaded.Subscribe(BindWeak(self, &Rewarded::OnAdLoadedEvent));
        _subscriptions.loadFailed =
            notifications.loadFailed.Subscribe(BindWeak(self, &Rewarded::OnAdLoadFailedEvent));
        _subscriptions.displayFailed =
            notifications.displayFailed.Subscribe(BindWeak(self, &Rewarded::OnAdDisplayFailedEvent));
        _subscriptions.displayed =
            notifications.displayed.Subscribe(BindWeak(self, &Rewarded::OnAdDisplayedEvent));
        _subscriptions.hidden = notifications.hidden.Subscribe(BindWeak(self, &Rewarded::OnAdHiddenEvent));
        _subscriptions.reward =
            notifications.receivedReward.Subscribe(BindWeak(self, &Rewarded::OnAdReceivedRewardEvent));
    }
    // No APS plug-in is part of this build, so the first load is always the mediation SDK's.
    LoadRewardedAd();
}

std::string Rewarded::_adUnitID() {
    return RewardedAdUnitId();
}

bool Rewarded::IsReady() {
    return _mediation && _mediation->IsRewardedAdReady(_adUnitID());
}

bool Rewarded::Show() {
    if (IsReady()) {
        OnBeforeShow.Invoke();
        HalcyraLogger::Info("Show Rewarded");
        _mediation->ShowRewardedAd(_adUnitID());
        return true;
    }
    HalcyraLogger::Info("Rewarded ad is not loaded yet");
    LoadRewardedAd();
    return false;
}

void Rewarded::Dispose() {
    HalcyraLogger::Info("Disposing Rewarded Ad");
    if (!_mediation) return;
    auto& notifications = _mediation->rewarded;
    notifications.loaded.Unsubscribe(_subscriptions.loaded);
    notifications.loadFailed.Unsubscribe(_subscriptions.loadFailed);
    notifications.displayFailed.Unsubscribe(_subscriptions.displayFailed);
    notifications.displayed.Unsubscribe(_subscriptions.displayed);
    notifications.hidden.Unsubscribe(_subscriptions.hidden);
    notifications.receivedReward.Unsubscribe(_subscriptions.reward);
    _subscriptions = {};
}

// Does not consult the active ad types: a rewarded ad keeps its unit loaded while it exists.
void Rewarded::LoadRewardedAd() {
    if (!_mediation || IsReady()) return;
    _mediation->LoadRewardedAd(_adUnitID());
}

void Rewarded::OnAdLoadedEvent(const std::string&, const AdInfo&) {
    ResetRetries();
}

void Rewarded::OnAdLoadFailedEvent(const std::string&, const ErrorInfo&) {
    CountFailedLoad();
}

void Rewarded::OnAdDisplayFailedEvent(const std::string&, const ErrorInfo&, const AdInfo&) {
    OnAfterShow.Invoke();
    LoadRewardedAd();
}

void Rewarded::OnAdDisplayedEvent(const std::string&, const AdInfo&) {}

void Rewarded::OnAdHiddenEvent(const std::string&, const AdInfo&) {
    InterstitialLimits::NoteRewardedClosed();
    OnAfterShow.Invoke();
    LoadRewardedAd();
}

void Rewarded::OnAdReceivedRewardEvent(const std::string&, const Reward&, const AdInfo&) {
    // Taken out before the call: a callback that asks for the next rewarded ad (and so hands over a
    // new callback) must not have that one wiped, nor be called again if it throws.
    std::function<void()> reward = std::exchange(_onRewarded, nullptr);
    if (reward) reward();
}

}  // namespace Brisko
