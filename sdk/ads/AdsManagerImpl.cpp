/*
 * Runs the start of the ads as a coroutine on the main-thread dispatcher: it waits for the
 * settings fetch, then creates the ad types in the order packed into the settings, with a pause
 * after each success. Each creation passes the same checks in MayCreate before it fills its slot,
 * so running the start again does not replace objects that exist. The optional hooks run around
 * the creations, and OnInitialized ends the sequence. The slots and flags are static, shared with
 * AdsManager and used without locks, so all of this belongs on the main thread.
 */
#include "sdk/ads/AdsManagerImpl.h"

#include <cstdint>
#include <string_view>
#include <utility>

#include "engine/camera/Camera.h"
#include "engine/core/Application.h"
#include "sdk/ads/AdSettings.h"
#include "sdk/ads/AdUnits.h"
#include "sdk/ads/AdsManager.h"
#include "sdk/ads/DevicePlatform.h"
#include "sdk/ads/InterstitialLimits.h"
#include "sdk/core/HalcyraLogger.h"
#include "sdk/core/MainThreadDispatcher.h"
#include "sdk/core/VendorSdks.h"

namespace Brisko {
namespace {

AdsManagerImpl::AppSettingsFetch& FetchOverride() {
    static AdsManagerImpl::AppSettingsFetch fetch;
    return fetch;
}

void FetchAppSettings(const std::shared_ptr<AdSettings>& ads, Platform platform, std::string bundleId,
                      std::function<void()> onComplete) {
    // A replacement takes over the whole fetch and has to call onComplete itself; if it never
    // does, InitializeAdTypes waits without end.
    if (const auto& fetch = FetchOverride()) {
        fetch(platform, std::move(bundleId), std::move(onComplete));
        return;
    }
    ads->GetAppSettings(
        platform, std::move(bundleId), CancellationToken::None(),
        [](std::function<void()> action) { MainThreadDispatcher::Post(std::move(action)); },
        std::move(onComplete));
}

// Whether the creation may go ahead; logs why not.
bool MayCreate(bool exists, AdType flag, const std::string& adUnitId, std::string_view existsWarning,
               std::string_view skipMessage) {
    if (exists) {
        HalcyraLogger::Warn(existsWarning);
        return false;
    }
    // An empty id counts as not configured and is skipped like an inactive type, with an info
    // message instead of a warning.
    if (!AdsManager::IsAdTypeActive(flag) || adUnitId.empty()) {
        HalcyraLogger::Info(skipMessage);
        return false;
    }
    return true;
}

struct Creation {
    bool (*create)();
    const char* name;
};

// Indexed by the flag shifted right by one: Banner 1 gives 0, Interstitial 2 gives 1, Rewarded 4
// gives 2. Reordering the rows would break the decoding in InitializeAdTypes.
constexpr Creation CREATIONS[] = {
    {&AdsManagerImpl::CreateBanner, "CreateBanner"},
    {&AdsManagerImpl::CreateInterstitial, "CreateInterstitial"},
    {&AdsManagerImpl::CreateRewarded, "CreateRewarded"},
};

}  // namespace

void AdsManagerImpl::StartInitializeAdTypes() {
    if (MainThreadDispatcher* dispatcher = MainThreadDispatcher::Instance())
        dispatcher->StartCoroutine(InitializeAdTypes());
}

engine::Routine AdsManagerImpl::InitializeAdTypes() {
    std::shared_ptr<AdSettings> ads = CurrentAdSettings();
    if (!ads) {
        // OnInitialized is not raised on this path; PrepareManager can start the routine again, as
        // the request flag stays set.
        HalcyraLogger::Info(
            "Ads Manager is not prepared. It will continue initialization after settings are loaded.");
        co_return;
    }

    // Shared with the completion, which thus has a valid flag to write even if the routine is gone
    // by then. A plain bool is enough because the completion arrives on the main thread.
    auto fetched = std::make_shared<bool>(false);
    FetchAppSettings(ads, DevicePlatform(), engine::Application::BundleIdentifier(),
                     [fetched] { *fetched = true; });
    // Checked once a frame; the completion is posted to the dispatcher, which drains before routines run.
    while (!*fetched)
        co_await engine::NextFrame{};

    if (!ads->AOS_APS_AppID.empty() && AdsManager::InitializeAPSDelegate) AdsManager::InitializeAPSDelegate();

    // Read after the wait, so changes the fetch made to this settings object count.
    const float delay = ads->adInitializationDelay;
    // Inter_Reward_Banner, 161, is 010 100 001 in bits; the shifts below give 1, 2 and 0, so
    // interstitial, rewarded, banner.
    const auto order = static_cast<std::uint16_t>(ads->adInitializationOrder);
    // The upper two bits of each 3-bit group map the flag 1, 2 or 4 to the position 0, 1 or 2.
    const int positions[] = {(order >> 7) & 3, (order >> 4) & 3, (order >> 1) & 3};
    const char* labels[] = {"First Ad type: ", "Second Ad Type: ", "Third Ad Type: "};
    for (int step = 0; step < 3; ++step) {
        // A value outside the named orders, set from code, can point past the table.
        if (positions[step] > 2) continue;
        const Creation& creation = CREATIONS[positions[step]];
        // A skipped type costs no pause, and the labels keep their step: in order 84 with the
        // banner inactive, a created interstitial is still logged as the second ad type.
        if (!creation.create()) continue;
        HalcyraLogger::Info(std::string(labels[step]) + creation.name);
        co_await engine::WaitForSecondsRealtime{delay};
    }

    if (AdsManager::InitializePlayOnDelegate && AdsManager::InitializePlayOnDelegate()) {
        HalcyraLogger::Info("Creating PlayOn");
        co_await engine::WaitForSecondsRealtime{delay};
    }
    if (ads->initializeAdvertyOnAwake) {
        if (AdsManager::InitializeAdvertyDeletage)
            AdsManager::InitializeAdvertyDeletage(engine::Camera::Main());
        HalcyraLogger::Info("Creating Adverty");
    }

    AdsManager::OnInitialized.Invoke();
    AdsManager::OnInitialized.Clear();
}

bool AdsManagerImpl::CreateBanner() {
    if (!MayCreate(_banner != nullptr, AdType::Banner, BannerAdUnitId(), "Banner is already initialized!",
                   "Skipping banner initialization"))
        return false;
    _banner = Banner::Create(Vendors::Mediation());
    return true;
}

bool AdsManagerImpl::CreateInterstitial() {
    if (!MayCreate(_interstitial != nullptr, AdType::Interstitial, InterstitialAdUnitId(),
                   "Interstitial is already initialized!!", "Skipping intersitial initialization"))
        return false;
    _interstitial = Interstitial::Create(Vendors::Mediation());
    return true;
}

bool AdsManagerImpl::CreateRewarded() {
    if (!MayCreate(_rewarded != nullptr, AdType::Rewarded, RewardedAdUnitId(),
                   "Rewarded is already initialized!", "Skipping rewarded initialization"))
        return false;
    auto mediation = Vendors::Mediation();
    _rewarded = Rewarded::Create(mediation);
    // Added as a plain function pointer, so DisableRewarded and Reset can name the same one to
    // remove it.
    if (mediation) mediation->rewarded.loaded.Add(&InternalLoadedCallback);
    return true;
}

void AdsManagerImpl::InternalLoadedCallback(const std::string&, const platform::mediation::AdInfo&) {
    if (!AdsManager::OnRewardedAdLoaded.Empty()) AdsManager::OnRewardedAdLoaded.Invoke();
}

void AdsManagerImpl::SetAppSettingsFetch(AppSettingsFetch fetch) {
    FetchOverride() = std::move(fetch);
}

void AdsManagerImpl::Reset() {
    if (auto mediation = Vendors::Mediation()) mediation->rewarded.loaded.Remove(&InternalLoadedCallback);
    _isInitializeRequested = false;
    _activeAdTypes = AdType::All;
    _interstitial.reset();
    _rewarded.reset();
    _banner.reset();
    AdsManager::OnInitialized.Clear();
    AdsManager::OnRewardedAdLoaded.Clear();
    Interstitial::OnBeforeShow.Clear();
    Interstitial::OnAfterShow.Clear();
    Rewarded::OnBeforeShow.Clear();
    Rewarded::OnAfterShow.Clear();
    AdsManager::InitializePlayOnDelegate = nullptr;
    AdsManager::DisposePlayOnDelegate = nullptr;
    AdsManager::InitializeAdvertyDeletage = nullptr;
    AdsManager::InitializeAPSDelegate = nullptr;
    FetchOverride() = nullptr;
    InterstitialLimits::ResetSession();
}

}  // namespace Brisko
