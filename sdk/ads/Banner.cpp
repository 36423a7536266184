/*
 * Turns show, hide and dispose into calls on the mediation SDK and remembers whether the banner
 * was created and asked to show. Create builds the object, subscribes to failed loads and then
 * requests the banner; a later failure goes back to the same request. Without a mediation SDK the
 * flags still change but no ad call goes out.
 */
#include "sdk/ads/Banner.h"

#include <utility>

#include "sdk/ads/AdUnits.h"
#include "sdk/ads/AdsManager.h"
#include "sdk/ads/NotificationBinding.h"
#include "sdk/core/HalcyraLogger.h"

namespace Brisko {

Banner::Banner(std::shared_ptr<platform::mediation::MediationSdk> mediation)
    : _mediation(std::move(mediation)) {}

std::shared_ptr<Banner> Banner::Create(std::shared_ptr<platform::mediation::MediationSdk> mediation) {
    std::shared_ptr<Banner> self(new Banner(std::move(mediation)));
    // Separate from the constructor, because the weak binding needs the shared_ptr that owns the
    // object.
    self->Register(self);
    return self;
}

void Banner::Register(const std::shared_ptr<Banner>& self) {
    HalcyraLogger::Info("Createing Banner Ad");
    if (_mediation)
        _loadFailedSubscription =
            _mediation->banner.loadFailed.Subscribe(detail::BindWeak(self, &Banner::OnAdLoadFailed));
    // No APS plug-in is part of this build, so the banner is always the mediation SDK's.
    CreateMaxBannerAd();
}

std::string Banner::_adUnitID() {
    return BannerAdUnitId();
}

void Banner::CreateMaxBannerAd() {
    if (!AdsManager::IsAdTypeActive(AdType::Banner)) return;
    auto ads = CurrentAdSettings();
    BannerPosition position = ads ? ads->bannerPosition : BannerPosition::BottomCenter;
    if (_mediation)
        _mediation->CreateBanner(_adUnitID(), static_cast<platform::mediation::BannerPosition>(position));
    // Must precede Show, which calls this method while the flag is false; set afterwards, the two
    // would call each other without end.
    _isBannerCreated = true;
    if (ads && ads->showBannerOnLoad) Show();
}

bool Banner::Show() {
    HalcyraLogger::Info("Show Banner");
    if (!_isBannerCreated) {
        HalcyraLogger::Info("Banner is not created yet");
        CreateMaxBannerAd();
    }
    if (_mediation) _mediation->ShowBanner(_adUnitID());
    // Notes the request, not the screen: true even while the ad is still loading.
    _isBannerDisplayed = true;
    return true;
}

void Banner::Hide() {
    HalcyraLogger::Info("Hide Banner");
    if (_mediation) _mediation->HideBanner(_adUnitID());
    _isBannerDisplayed = false;
}

void Banner::Dispose() {
    // Comes first, so a failure during the teardown cannot create the banner again; AdsManager
    // clears the type's flag only after Dispose returns.
    if (_mediation) _mediation->banner.loadFailed.Unsubscribe(_loadFailedSubscription);
    _loadFailedSubscription = 0;
    HalcyraLogger::Info("Disposing Banner Ad");
    Hide();
    if (_mediation) _mediation->DestroyBanner(_adUnitID());
}

void Banner::OnAdLoadFailed(const std::string&, const platform::mediation::ErrorInfo& errorInfo) {
    HalcyraLogger::Info(
        "Banner ad failed to load with error code: " + platform::mediation::ErrorCodeName(errorInfo.code) +
        ", and message: " + errorInfo.message);
    CreateMaxBannerAd();
}

}  // namespace Brisko
