// The banner: asks the mediation SDK for the one banner at `bannerPosition`, shown on creation when
// `showBannerOnLoad` says so. The SDK loads and refreshes it; a failed load is answered by creating
// it again at once.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/mediation/MediationSdk.h"
#include "sdk/ads/AdTypeBase.h"

namespace Brisko {

class Banner final : public AdTypeBase {
public:
    static std::shared_ptr<Banner> Create(std::shared_ptr<platform::mediation::MediationSdk> mediation);

    bool IsReady() override { return true; }
    bool Show() override;
    void Hide();
    bool IsDisplayed() const { return _isBannerDisplayed; }
    void Dispose() override;

private:
    explicit Banner(std::shared_ptr<platform::mediation::MediationSdk> mediation);
    void Register(const std::shared_ptr<Banner>& self);

    static std::string _adUnitID();

    void CreateMaxBannerAd();
    void OnAdLoadFailed(const std::string& adUnitId, const platform::mediation::ErrorInfo& errorInfo);

    std::shared_ptr<platform::mediation::MediationSdk> _mediation;
    bool _isBannerDisplayed = false;
    bool _isBannerCreated = false;
    std::uint64_t _loadFailedSubscription = 0;
};

}  // namespace Brisko
