/*
 * Requests interstitials ahead of time and decides when one may be shown. SDK notifications drive
 * the cycle: a close or a failed display requests the next ad, and a failed load goes to the
 * delayed retry. Show passes three gates in turn, a loaded ad, the interval since the last
 * timestamp and InterstitialLimits, before it raises OnBeforeShow and calls the SDK. The timestamp
 * moves when an interstitial closes and, if the settings ask for it, also with rewarded ads.
 */
#include "sdk/ads/Interstitial.h"

#include <utility>

#include "engine/core/Time.h"
#include "sdk/ads/AdInfoText.h"
#include "sdk/ads/AdUnits.h"
#include "sdk/ads/AdsManager.h"
#include "sdk/ads/DecimalText.h"
#include "sdk/ads/InterstitialLimits.h"
#include "sdk/ads/NotificationBinding.h"
#include "sdk/core/HalcyraLogger.h"

namespace Brisko {

using detail::BindWeak;

Interstitial::Interstitial(std::shared_ptr<platform::mediation::MediationSdk> mediation)
    : _mediation(std::move(mediation)) {}

std::shared_ptr<Interstitial> Interstitial::Create(
    std::shared_ptr<platform::mediation::MediationSdk> mediation) {
    std::shared_ptr<Interstitial> self(new Interstitial(std::move(mediation)));
    // Runs after construction, since the subscriptions bind weakly to the owning shared_ptr.
    self->Register(self);
    return self;
}

void Interstitial::Register(const std::shared_ptr<Interstitial>& self) {
    HalcyraLogger::Info("Createing Interstitial Ad");
    if (_mediation) {
        auto& notifications = _mediation->interstitial;
        _subscriptions.loaded =
            notifications.loaded.Subscribe(BindWeak(self, &Interstitial::OnAdLoadedEvent));
        _subscriptions.loadFailed =
            notifications.loadFailed.Subscribe(BindWeak(self, &Interstitial::OnAdLoadFailedEvent));
        _subscriptions.displayFailed =
            notifications.displayFailed.Subscribe(BindWeak(self, &Interstitial::OnAdDisplayFailedEvent));
        _subscriptions.hidden =
            notifications.hidden.Subscribe(BindWeak(self, &Interstitial::OnAdHiddenEvent));
        _subscriptions.hiddenTimer =
            notifications.hidden.Subscribe(BindWeak(self, &Interstitial::ResetTimer));
        auto ads = CurrentAdSettings();
        // Decided once, at registration: changing resetTimerOnRewarded later does not affect this
        // object.
        if (ads && ads->resetTimerOnRewarded) {
            _subscriptions.rewardedHidden =
                _mediation->rewarded.hidden.Subscribe(BindWeak(self, &Interstitial::ResetTimer));
            _subscriptions.rewardedReward = _mediation->rewarded.receivedReward.Subscribe(
                BindWeak(self, &Interstitial::ResetTimerForRewarded));
        }
    }
    // No APS plug-in is part of this build, so the first load is always the mediation SDK's.
    LoadInterstitialAd();
}

std::string Interstitial::_adUnitID() {
    return InterstitialAdUnitId();
}

// Looked up on each call, so a new interval also applies to a wait already running; without
// settings a default-constructed AdSettings supplies the value.
float Interstitial::_interval() {
    auto ads = CurrentAdSettings();
    return ads ? ads->interstitialInterval : AdSettings().interstitialInterval;
}

bool Interstitial::IsReady() {
    return _mediation && _mediation->IsInterstitialReady(_adUnitID());
}

bool Interstitial::Show() {
    if (!IsReady()) {
        HalcyraLogger::Info("Interstitial ad is not loaded yet");
        LoadInterstitialAd();
        return false;
    }
    float now = engine::Time::RealtimeSinceStartup();
    // With a timestamp of 100 and an interval of 30, next is 130: at 118 the call is refused with
    // 12 seconds to wait, at exactly 130 it goes on.
    float next = _lastInterstitialTimestamp + _interval();
    if (now >= next) {
        if (auto ads = CurrentAdSettings()) {
            // An empty text means permission. Without a settings object the limits are not
            // consulted at all.
            std::string refusal = InterstitialLimits::Refusal(*ads);
            if (!refusal.empty()) {
                HalcyraLogger::Info(refusal);
                return false;
            }
        }
        // Raised after the last possible refusal, so a call that is turned down sends the game no
        // event. The SDK pointer needs no test below, as IsReady is false without it.
        OnBeforeShow.Invoke();
        HalcyraLogger::Info("Show Interstitial");
        _mediation->ShowInterstitial(_adUnitID());
        return true;
    }
    HalcyraLogger::Info("You are trying to show interstitial ad too frequently.\nPlease wait " +
                        DecimalText(next - now) + " seconds before showing another Interstitial");
    return false;
}

float Interstitial::GetTimeUntilNextInterstitial() const {
    return _lastInterstitialTimestamp + _interval() - engine::Time::RealtimeSinceStartup();
}

void Interstitial::Dispose() {
    HalcyraLogger::Info("Disposing Interstitial Ad");
    if (!_mediation) return;
    auto& notifications = _mediation->interstitial;
    notifications.loaded.Unsubscribe(_subscriptions.loaded);
    notifications.loadFailed.Unsubscribe(_subscriptions.loadFailed);
    notifications.displayFailed.Unsubscribe(_subscriptions.displayFailed);
    notifications.hidden.Unsubscribe(_subscriptions.hidden);
    notifications.hidden.Unsubscribe(_subscriptions.hiddenTimer);
    _mediation->rewarded.hidden.Unsubscribe(_subscriptions.rewardedHidden);
    _mediation->rewarded.receivedReward.Unsubscribe(_subscriptions.rewardedReward);
    _subscriptions = {};
}

void Interstitial::LoadInterstitialAd() {
    // One guard for all callers: the type flag stops reloads after DisableInterstitial, and
    // IsReady avoids a request while a loaded ad is waiting.
    if (!_mediation || !AdsManager::IsAdTypeActive(AdType::Interstitial) || IsReady()) return;
    _mediation->LoadInterstitial(_adUnitID());
}

void Interstitial::OnAdLoadedEvent(const std::string&, const AdInfo& adInfo) {
    ResetRetries();
    HalcyraLogger::Debug("Interstitial ad loaded");
    HalcyraLogger::Debug(AdInfoText(adInfo));
}

void Interstitial::OnAdLoadFailedEvent(const std::string&, const ErrorInfo&) {
    CountFailedLoad();
}

void Interstitial::OnAdDisplayFailedEvent(const std::string&, const ErrorInfo&, const AdInfo&) {
    // Answers the OnBeforeShow raised in Show, although no ad was displayed. This handler touches
    // neither the closed count nor the timer.
    OnAfterShow.Invoke();
    LoadInterstitialAd();
}

void Interstitial::OnAdHiddenEvent(const std::string&, const AdInfo&) {
    // Counted before the game hears of the close, as it may ask for the next one at once.
    if (auto ads = CurrentAdSettings()) InterstitialLimits::CountClosedInterstitial(*ads);
    OnAfterShow.Invoke();
    // Comes last, so if a handler of OnAfterShow disables interstitials, the flag is already clear
    // and no load follows.
    LoadInterstitialAd();
}

void Interstitial::ResetTimer(const std::string&, const AdInfo&) {
    _lastInterstitialTimestamp = engine::Time::RealtimeSinceStartup();
}

// Same effect as ResetTimer; a second method is needed because receivedReward also passes a
// Reward.
void Interstitial::ResetTimerForRewarded(const std::string&, const Reward&, const AdInfo&) {
    _lastInterstitialTimestamp = engine::Time::RealtimeSinceStartup();
}

}  // namespace Brisko
