// This project's ad-mediation SDK. Two modes:
// - Simulated: a local ad network (AdNetworkSimulatorConfig) answers loads after their latency, fills
//   by its fill rate, pays revenue per impression; shown ads close after showSeconds (unless the
//   display closes them itself) or through CloseFullscreenAd. The initialized notification fires on a
//   background thread started by the step it comes due in, or, polled (engine/core/ThreadingMode.h), in
//   that step itself. Time moves only in Advance(), called on the main thread once a frame
//   (MediationPump does it for a World); it never waits for the background thread.
// - Scripted: nothing fires by itself; a test calls the Fire* operations, from the thread it chooses.
// In both modes every call is recorded (Calls()); the SDK key is kept in memory only and never
// returned. It draws nothing: what would be on screen goes to a DisplayHook, and the display reaches it
// back as an AdDisplaySource.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "engine/core/ThreadingMode.h"
#include "platform/mediation/AdDisplaySource.h"
#include "platform/mediation/DisplayHook.h"
#include "platform/mediation/MediationSdk.h"
#include "platform/mediation/standin/AdNetworkSimulatorConfig.h"

namespace platform::mediation {

enum class MediationMode { Simulated, Scripted };

struct ConsentFlags {
    std::optional<bool> hasUserConsent;
    std::optional<bool> doNotSell;
    std::optional<bool> isAgeRestrictedUser;
};

struct ShowingAd {
    AdFormat format;
    AdInfo ad;
};

class MediationStandIn final : public MediationSdk, public AdDisplaySource {
public:
    explicit MediationStandIn(MediationMode mode, AdNetworkSimulatorConfig config = {},
                              engine::ThreadingMode threading = engine::ProgramThreadingMode());
    ~MediationStandIn() override;  // waits for the ready thread
    MediationStandIn(const MediationStandIn&) = delete;
    MediationStandIn& operator=(const MediationStandIn&) = delete;

    void SetSdkKey(std::string_view key) override;
    void InitializeSdk(std::vector<std::string> adUnitIds) override;
    bool IsInitialized() const override;
    void SetUserId(std::string_view userId) override;
    void SetHasUserConsent(bool consent) override;
    void SetDoNotSell(bool doNotSell) override;
    void SetIsAgeRestrictedUser(bool restricted) override;
    void LoadInterstitial(const std::string& adUnitId) override;
    bool IsInterstitialReady(const std::string& adUnitId) const override;
    void ShowInterstitial(const std::string& adUnitId, const std::string& placement = {},
                          const std::string& customData = {}) override;
    void LoadRewardedAd(const std::string& adUnitId) override;
    bool IsRewardedAdReady(const std::string& adUnitId) const override;
    void ShowRewardedAd(const std::string& adUnitId, const std::string& placement = {},
                        const std::string& customData = {}) override;
    void CreateBanner(const std::string& adUnitId, BannerPosition position) override;
    void ShowBanner(const std::string& adUnitId) override;
    void HideBanner(const std::string& adUnitId) override;
    void DestroyBanner(const std::string& adUnitId) override;
    void ShowMediationDebugger() override;

    // ---- simulated mode, main thread ----
    // Moves the simulator's clock and delivers what has come due, in due order.
    void Advance(double realSeconds);

    // ---- its display (any mode), main thread ----
    void SetDisplayHook(std::shared_ptr<DisplayHook> hook) override;
    bool CloseFullscreenAd(bool watchedToEnd) override;
    bool GrantReward() override;
    bool ClickFullscreenAd() override;
    void ClickBanner(const std::string& adUnitId) override;  // the banner's clicked notification

    // ---- scripted mode (any mode works): fire on the calling thread ----
    void FireSdkInitialized();
    void FireLoaded(AdFormat format, const std::string& adUnitId);
    void FireLoadFailed(AdFormat format, const std::string& adUnitId, ErrorInfo error);
    void FireDisplayed(AdFormat format, const std::string& adUnitId);
    void FireDisplayFailed(AdFormat format, const std::string& adUnitId, ErrorInfo error);
    void FireClicked(AdFormat format, const std::string& adUnitId);
    void FireHidden(AdFormat format, const std::string& adUnitId);
    void FireReward(const std::string& adUnitId, Reward reward);
    void FireRevenuePaid(AdFormat format, const AdInfo& ad);
    // The ad information the simulator would report for this unit (its network, its revenue).
    AdInfo MakeAdInfo(AdFormat format, const std::string& adUnitId) const;

    // ---- what was asked ----
    std::vector<std::string> Calls() const;  // operation names in call order, no values
    bool SdkKeyMatches(std::string_view key) const;
    std::vector<std::string> InitializedAdUnits() const;
    ConsentFlags Consent() const;
    std::string UserId() const;
    std::optional<ShowingAd> Showing() const;
    BannerView Banner(const std::string& adUnitId) const;
    bool DebuggerShown() const;
    std::vector<AdUnitStatus> AdUnitStatuses() const override;

private:
    struct FullscreenUnit {
        bool loading = false;
        bool ready = false;
        std::optional<ErrorInfo> lastError;
    };
    struct BannerUnit {
        BannerView view;
        std::uint64_t generation = 0;
        std::optional<ErrorInfo> lastError;
    };
    struct Pending {
        double due;
        std::uint64_t order;
        std::function<void()> action;
    };

    void Record(const char* call);
    void Schedule(double delay, std::function<void()> action);  // lock held
    void Load(AdFormat format, const std::string& adUnitId);
    void DeliverLoad(AdFormat format, const std::string& adUnitId);
    void Show(AdFormat format, const std::string& adUnitId, const std::string& placement);
    void DeliverBannerLoad(const std::string& adUnitId, std::uint64_t generation);
    void NotifyBanner(const std::string& adUnitId);
    FullscreenAdNotifications& Fullscreen(AdFormat format);
    std::map<std::string, FullscreenUnit>& Units(AdFormat format);  // lock held
    AdInfo MakeAdInfoLocked(AdFormat format, const std::string& adUnitId) const;
    std::shared_ptr<DisplayHook> Hook() const;
    void CloseShowingForUnit(const std::string& adUnitId);  // scripted hidden or display failure

    const MediationMode mode_;
    const engine::ThreadingMode threading_;
    const AdNetworkSimulatorConfig config_;

    mutable std::mutex mutex_;
    std::vector<std::string> calls_;
    std::string sdkKey_;
    std::vector<std::string> adUnits_;
    bool initialized_ = false;
    bool initializeRequested_ = false;
    ConsentFlags consent_;
    std::string userId_;
    std::map<std::string, FullscreenUnit> interstitials_;
    std::map<std::string, FullscreenUnit> rewardedAds_;
    std::map<std::string, BannerUnit> banners_;
    std::optional<ShowingAd> showing_;
    std::uint64_t showSerial_ = 0;
    bool rewardGranted_ = false;  // for the show in showing_
    bool debuggerShown_ = false;
    std::mt19937 random_;
    double now_ = 0;
    std::uint64_t nextOrder_ = 0;
    std::vector<Pending> pending_;
    std::shared_ptr<DisplayHook> hook_;
    std::thread readyThread_;
    std::atomic<bool> readyDone_{false};  // set by the ready thread as its last step
};

}  // namespace platform::mediation
