/*
 * Plays an ad network in memory, on a clock that moves when Advance is called. In Simulated mode
 * an initialization, load or show puts actions into pending_; Advance runs those that are due, and
 * they change the state and invoke the notifications. Otherwise calls are recorded and tracked,
 * and the answers come from whoever calls the Fire methods. mutex_ guards the shared state and is
 * released before handlers and display notifications run, since these may call back in. A single
 * showing_ serves both full-screen formats, so one such ad can be on screen at a time.
 */
#include "platform/mediation/standin/MediationStandIn.h"

#include <algorithm>
#include <utility>

namespace platform::mediation {

// random_ takes the seed from config_, because the parameter has been moved from by then; config_
// must stay declared before random_. Full-screen and banner loads share this generator, so equal
// seeds give equal fills when loads come due in the same order.
MediationStandIn::MediationStandIn(MediationMode mode, AdNetworkSimulatorConfig config,
                                   engine::ThreadingMode threading)
    : mode_(mode), threading_(threading), config_(std::move(config)), random_(config_.seed) {}

MediationStandIn::~MediationStandIn() {
    // At the end only: the thread does nothing but notify, and what it notifies may not outlive it.
    if (readyThread_.joinable()) readyThread_.join();
}

// Locks by itself, so call it outside a locked section; methods that hold the lock append to
// calls_ directly.
void MediationStandIn::Record(const char* call) {
    std::lock_guard lock(mutex_);
    calls_.emplace_back(call);
}

// The caller holds mutex_. A negative delay counts as 0, and nextOrder_ keeps actions with equal
// due times in the order they were scheduled. At now_ 2.0, a delay of 0.5 is due at 2.5.
void MediationStandIn::Schedule(double delay, std::function<void()> action) {
    pending_.push_back({now_ + std::max(0.0, delay), nextOrder_++, std::move(action)});
}

// Returns a shared_ptr copy, so the hook can be called without the lock and lives through that
// call even if SetDisplayHook replaces it meanwhile.
std::shared_ptr<DisplayHook> MediationStandIn::Hook() const {
    std::lock_guard lock(mutex_);
    return hook_;
}

void MediationStandIn::SetDisplayHook(std::shared_ptr<DisplayHook> hook) {
    std::lock_guard lock(mutex_);
    hook_ = std::move(hook);
}

// ---------------------------------------------------------------- set-up and consent

void MediationStandIn::SetSdkKey(std::string_view key) {
    std::lock_guard lock(mutex_);
    calls_.emplace_back("SetSdkKey");
    sdkKey_ = key;
}

void MediationStandIn::InitializeSdk(std::vector<std::string> adUnitIds) {
    std::lock_guard lock(mutex_);
    calls_.emplace_back("InitializeSdk");
    adUnits_ = std::move(adUnitIds);
    // A repeated call replaces the ad unit list but schedules no second ready step. This also
    // protects readyThread_: assigning to a std::thread that is still joinable terminates the
    // program.
    if (mode_ != MediationMode::Simulated || initializeRequested_) return;
    initializeRequested_ = true;
    Schedule(config_.initializationLatencySeconds, [this] {
        // Threaded as the vendor's: the notification comes from a thread of its own, started in this step,
        // and so reaches the main thread's queue before the next frame unless that thread is very late.
        // Polled, it comes in this step itself, where the thread would have started.
        if (threading_ == engine::ThreadingMode::Polled) return FireSdkInitialized();
        // The flag is set after the handlers have returned, so a join that follows it has almost
        // nothing to wait for. The release store pairs with the acquire load in Advance.
        readyThread_ = std::thread([this] {
            FireSdkInitialized();
            readyDone_.store(true, std::memory_order_release);
        });
    });
}

bool MediationStandIn::IsInitialized() const {
    std::lock_guard lock(mutex_);
    return initialized_;
}

void MediationStandIn::SetUserId(std::string_view userId) {
    std::lock_guard lock(mutex_);
    calls_.emplace_back("SetUserId");
    userId_ = userId;
}

void MediationStandIn::SetHasUserConsent(bool consent) {
    std::lock_guard lock(mutex_);
    calls_.emplace_back("SetHasUserConsent");
    consent_.hasUserConsent = consent;
}

void MediationStandIn::SetDoNotSell(bool doNotSell) {
    std::lock_guard lock(mutex_);
    calls_.emplace_back("SetDoNotSell");
    consent_.doNotSell = doNotSell;
}

void MediationStandIn::SetIsAgeRestrictedUser(bool restricted) {
    std::lock_guard lock(mutex_);
    calls_.emplace_back("SetIsAgeRestrictedUser");
    consent_.isAgeRestrictedUser = restricted;
}

void MediationStandIn::ShowMediationDebugger() {
    {
        std::lock_guard lock(mutex_);
        calls_.emplace_back("ShowMediationDebugger");
        debuggerShown_ = true;
    }
    if (auto hook = Hook()) hook->DebuggerShown();
}

// ---------------------------------------------------------------- full-screen ads

FullscreenAdNotifications& MediationStandIn::Fullscreen(AdFormat format) {
    if (format == AdFormat::Rewarded) return rewarded;
    return interstitial;
}

// The result refers to guarded state, so the caller holds mutex_ for as long as it uses the map or
// a unit in it.
std::map<std::string, MediationStandIn::FullscreenUnit>& MediationStandIn::Units(AdFormat format) {
    return format == AdFormat::Rewarded ? rewardedAds_ : interstitials_;
}

// The caller holds mutex_; MakeAdInfo is the variant that locks. placement stays empty here, and
// Show fills it in from its argument.
AdInfo MediationStandIn::MakeAdInfoLocked(AdFormat format, const std::string& adUnitId) const {
    const AdFormatSimulation& sim = config_.For(format);
    AdInfo info;
    info.adUnitIdentifier = adUnitId;
    info.adFormat = AdFormatLabel(format);
    info.networkName = sim.networkName;
    info.networkPlacement = adUnitId;
    info.revenue = sim.revenuePerImpression;
    return info;
}

AdInfo MediationStandIn::MakeAdInfo(AdFormat format, const std::string& adUnitId) const {
    std::lock_guard lock(mutex_);
    return MakeAdInfoLocked(format, adUnitId);
}

void MediationStandIn::LoadInterstitial(const std::string& adUnitId) {
    Record("LoadInterstitial");
    Load(AdFormat::Interstitial, adUnitId);
}

void MediationStandIn::LoadRewardedAd(const std::string& adUnitId) {
    Record("LoadRewardedAd");
    Load(AdFormat::Rewarded, adUnitId);
}

bool MediationStandIn::IsInterstitialReady(const std::string& adUnitId) const {
    std::lock_guard lock(mutex_);
    auto it = interstitials_.find(adUnitId);
    return it != interstitials_.end() && it->second.ready;
}

bool MediationStandIn::IsRewardedAdReady(const std::string& adUnitId) const {
    std::lock_guard lock(mutex_);
    auto it = rewardedAds_.find(adUnitId);
    return it != rewardedAds_.end() && it->second.ready;
}

void MediationStandIn::ShowInterstitial(const std::string& adUnitId, const std::string& placement,
                                        const std::string&) {
    Record("ShowInterstitial");
    Show(AdFormat::Interstitial, adUnitId, placement);
}

void MediationStandIn::ShowRewardedAd(const std::string& adUnitId, const std::string& placement,
                                      const std::string&) {
    Record("ShowRewardedAd");
    Show(AdFormat::Rewarded, adUnitId, placement);
}

void MediationStandIn::Load(AdFormat format, const std::string& adUnitId) {
    std::lock_guard lock(mutex_);
    FullscreenUnit& unit = Units(format)[adUnitId];
    // A request for a unit that is already loading or ready is dropped without a notification. A
    // unit on screen is no longer ready, so its next ad can be loaded while the current one shows.
    if (mode_ != MediationMode::Simulated || unit.loading || unit.ready) return;
    unit.loading = true;
    unit.lastError.reset();
    Schedule(config_.For(format).loadLatencySeconds,
             [this, format, adUnitId] { DeliverLoad(format, adUnitId); });
}

void MediationStandIn::DeliverLoad(AdFormat format, const std::string& adUnitId) {
    const AdFormatSimulation& sim = config_.For(format);
    bool filled;
    {
        std::lock_guard lock(mutex_);
        FullscreenUnit& unit = Units(format)[adUnitId];
        unit.loading = false;
        // The draw lies in [0, 1), so a fillRate of 1 fills every load and 0 fills none; at 0.3 a
        // draw of 0.25 fills and 0.45 does not.
        filled = std::uniform_real_distribution<double>(0.0, 1.0)(random_) < sim.fillRate;
    }
    if (filled)
        FireLoaded(format, adUnitId);
    else
        FireLoadFailed(format, adUnitId, {sim.errorCode, sim.errorMessage});
}

void MediationStandIn::Show(AdFormat format, const std::string& adUnitId, const std::string& placement) {
    if (mode_ != MediationMode::Simulated) {
        // The test fires what follows; the state and the display still say what would be on screen.
        std::shared_ptr<DisplayHook> hook;
        AdInfo ad;
        {
            std::lock_guard lock(mutex_);
            FullscreenUnit& unit = Units(format)[adUnitId];
            // Unlike Simulated mode, which answers with displayFailed, a show that cannot happen
            // is ignored here. Clearing ready uses the ad up: another show needs another load.
            if (showing_ || !unit.ready) return;
            unit.ready = false;
            ad = MakeAdInfoLocked(format, adUnitId);
            ad.placement = placement;
            showing_ = ShowingAd{format, ad};
            rewardGranted_ = false;
            hook = hook_;
        }
        if (hook) hook->FullscreenShown(format, ad);
        return;
    }
    std::optional<ErrorInfo> failure;
    AdInfo ad;
    std::uint64_t serial = 0;
    {
        std::lock_guard lock(mutex_);
        FullscreenUnit& unit = Units(format)[adUnitId];
        ad = MakeAdInfoLocked(format, adUnitId);
        ad.placement = placement;
        if (showing_)
            failure = ErrorInfo{static_cast<std::int32_t>(ErrorCode::FullscreenAdAlreadyShowing),
                                "Another ad is showing"};
        else if (!unit.ready)
            failure = ErrorInfo{static_cast<std::int32_t>(ErrorCode::FullscreenAdNotReady), "Ad not ready"};
        if (failure) {
            // Answered after the call returns, as a real SDK does.
            Schedule(0, [this, format, adUnitId, e = *failure, ad] {
                Fullscreen(format).displayFailed.Invoke(adUnitId, e, ad);
            });
            return;
        }
        unit.ready = false;
        showing_ = ShowingAd{format, ad};
        rewardGranted_ = false;
        serial = ++showSerial_;
        // Runs from Advance, when mutex_ is free again. The impression's revenue is reported
        // directly after displayed.
        Schedule(0, [this, format, adUnitId, ad] {
            Fullscreen(format).displayed.Invoke(adUnitId, ad);
            Fullscreen(format).revenuePaid.Invoke(adUnitId, ad);
        });
        if (config_.showSeconds > 0 && !(hook_ && hook_->ClosesFullscreenAds()))
            Schedule(config_.showSeconds, [this, serial] {
                bool same;
                {
                    std::lock_guard inner(mutex_);
                    // Another ad may be on screen when this timer comes due. With showSeconds 5, a
                    // first ad shown at 0 and closed at 2, and a second shown at 3, the timer due
                    // at 5 holds serial 1 while showSerial_ is 2; the second ad stays until its
                    // own timer at 8.
                    same = showing_ && showSerial_ == serial;
                }
                if (same) CloseFullscreenAd(true);
            });
    }
    if (auto hook = Hook()) hook->FullscreenShown(format, ad);
}

// Ends the current ad of either format; false when there is none. receivedReward comes before
// hidden, so a handler of hidden can already count on the reward having been reported.
bool MediationStandIn::CloseFullscreenAd(bool watchedToEnd) {
    ShowingAd closed;
    bool grant;
    {
        std::lock_guard lock(mutex_);
        if (!showing_) return false;
        closed = *showing_;
        showing_.reset();
        // The reward is paid once per show: if GrantReward has paid it, rewardGranted_ is true and
        // closing adds nothing. Show resets the flag.
        grant = closed.format == AdFormat::Rewarded && watchedToEnd && !rewardGranted_;
        rewardGranted_ = true;
    }
    const std::string& unit = closed.ad.adUnitIdentifier;
    if (grant)
        rewarded.receivedReward.Invoke(unit, Reward{config_.rewardLabel, config_.rewardAmount}, closed.ad);
    Fullscreen(closed.format).hidden.Invoke(unit, closed.ad);
    if (auto hook = Hook()) hook->FullscreenClosed(closed.format, closed.ad);
    return true;
}

// Pays the reward while the ad stays on screen. False without an ad, for an interstitial, or when
// already paid; testing and setting the flag under one lock keeps two calls from both paying.
bool MediationStandIn::GrantReward() {
    AdInfo ad;
    {
        std::lock_guard lock(mutex_);
        if (!showing_ || showing_->format != AdFormat::Rewarded || rewardGranted_) return false;
        rewardGranted_ = true;
        ad = showing_->ad;
    }
    rewarded.receivedReward.Invoke(ad.adUnitIdentifier, Reward{config_.rewardLabel, config_.rewardAmount},
                                   ad);
    return true;
}

bool MediationStandIn::ClickFullscreenAd() {
    ShowingAd shown;
    {
        std::lock_guard lock(mutex_);
        if (!showing_) return false;
        shown = *showing_;
    }
    Fullscreen(shown.format).clicked.Invoke(shown.ad.adUnitIdentifier, shown.ad);
    return true;
}

// Takes the ad off the display without firing hidden, as the caller fires its own notification
// next. When another unit's ad or none is showing, nothing changes.
void MediationStandIn::CloseShowingForUnit(const std::string& adUnitId) {
    std::optional<ShowingAd> closed;
    std::shared_ptr<DisplayHook> hook;
    {
        std::lock_guard lock(mutex_);
        if (!showing_ || showing_->ad.adUnitIdentifier != adUnitId) return;
        closed = showing_;
        showing_.reset();
        hook = hook_;
    }
    if (hook) hook->FullscreenClosed(closed->format, closed->ad);
}

// ---------------------------------------------------------------- banner

void MediationStandIn::CreateBanner(const std::string& adUnitId, BannerPosition position) {
    {
        std::lock_guard lock(mutex_);
        calls_.emplace_back("CreateBanner");
        BannerUnit& unit = banners_[adUnitId];
        // shown survives a re-creation, while loaded returns to false until the new load is
        // answered.
        unit.view = BannerView{true, unit.view.shown, false, position};
        unit.lastError.reset();
        // Calling CreateBanner again on a live banner raises this, say from 1 to 2. A load or
        // refresh queued with 1 then stops in DeliverBannerLoad, so two refresh chains do not run
        // side by side.
        std::uint64_t generation = ++unit.generation;
        if (mode_ == MediationMode::Simulated)
            Schedule(config_.banner.loadLatencySeconds,
                     [this, adUnitId, generation] { DeliverBannerLoad(adUnitId, generation); });
    }
    NotifyBanner(adUnitId);
}

// Answers the first load and the refreshes after it. A miss queues no further refresh, so the
// chain ends there until CreateBanner is called again.
void MediationStandIn::DeliverBannerLoad(const std::string& adUnitId, std::uint64_t generation) {
    bool filled;
    bool shown;
    AdInfo ad;
    {
        std::lock_guard lock(mutex_);
        auto it = banners_.find(adUnitId);
        if (it == banners_.end() || it->second.generation != generation) return;  // destroyed or re-created
        filled = std::uniform_real_distribution<double>(0.0, 1.0)(random_) < config_.banner.fillRate;
        if (!filled) {
            it->second.view.loaded = false;
            it->second.lastError = ErrorInfo{config_.banner.errorCode, config_.banner.errorMessage};
        } else {
            it->second.view.loaded = true;
            it->second.lastError.reset();
            // With a latency of 0.5 and a refresh of 30, filled loads come due at about 0.5, 30.5
            // and 60.5 seconds after creation.
            if (config_.bannerRefreshSeconds > 0)
                Schedule(config_.bannerRefreshSeconds,
                         [this, adUnitId, generation] { DeliverBannerLoad(adUnitId, generation); });
        }
        shown = it->second.view.shown;
        ad = MakeAdInfoLocked(AdFormat::Banner, adUnitId);
    }
    NotifyBanner(adUnitId);
    if (!filled) {
        banner.loadFailed.Invoke(adUnitId, {config_.banner.errorCode, config_.banner.errorMessage});
        return;
    }
    banner.loaded.Invoke(adUnitId, ad);
    // A banner filled while hidden earns nothing for that fill, even if it is shown later; the
    // next filled refresh pays if the banner is shown by then.
    if (shown) banner.revenuePaid.Invoke(adUnitId, ad);
}

void MediationStandIn::ShowBanner(const std::string& adUnitId) {
    {
        std::lock_guard lock(mutex_);
        calls_.emplace_back("ShowBanner");
        // Creates a missing entry, so a ShowBanner that precedes CreateBanner is remembered.
        banners_[adUnitId].view.shown = true;
    }
    NotifyBanner(adUnitId);
}

void MediationStandIn::HideBanner(const std::string& adUnitId) {
    {
        std::lock_guard lock(mutex_);
        calls_.emplace_back("HideBanner");
        auto it = banners_.find(adUnitId);
        if (it == banners_.end()) return;
        it->second.view.shown = false;
    }
    NotifyBanner(adUnitId);
}

void MediationStandIn::DestroyBanner(const std::string& adUnitId) {
    {
        std::lock_guard lock(mutex_);
        calls_.emplace_back("DestroyBanner");
        if (banners_.erase(adUnitId) == 0) return;
    }
    // The unit is gone by now, so Banner returns a default view and the display is told created =
    // false.
    NotifyBanner(adUnitId);
}

// Call without the lock: Hook and Banner each take it. The view is read afresh, so the display
// gets the state of this moment.
void MediationStandIn::NotifyBanner(const std::string& adUnitId) {
    if (auto hook = Hook()) hook->BannerChanged(adUnitId, Banner(adUnitId));
}

// ---------------------------------------------------------------- clock

void MediationStandIn::Advance(double realSeconds) {
    // Never waits for the ready thread: it is joined once it has said it is done.
    if (readyThread_.joinable() && readyDone_.load(std::memory_order_acquire)) readyThread_.join();
    {
        std::lock_guard lock(mutex_);
        now_ += std::max(0.0, realSeconds);
    }
    // Actions may schedule more; those due already run in this call too.
    for (;;) {
        // now_ already stands at the end of the step, and new delays count from there. In a first
        // step of 10 seconds, an action due at 0.5 that schedules another 0.5 gets 10.5, not 1.0,
        // and that one waits for a later call.
        std::function<void()> action;
        {
            std::lock_guard lock(mutex_);
            auto due =
                std::min_element(pending_.begin(), pending_.end(), [](const Pending& a, const Pending& b) {
                    return a.due != b.due ? a.due < b.due : a.order < b.order;
                });
            if (due == pending_.end() || due->due > now_) return;
            // Taken out before it runs, because the action locks mutex_ itself and may add to
            // pending_, which would invalidate the iterator.
            action = std::move(due->action);
            pending_.erase(due);
        }
        action();
    }
}

// ---------------------------------------------------------------- scripted notifications

void MediationStandIn::FireSdkInitialized() {
    {
        std::lock_guard lock(mutex_);
        // Set before the notification, so a handler that asks IsInitialized gets true.
        initialized_ = true;
    }
    sdkInitialized.Invoke(SdkConfiguration{});
}

void MediationStandIn::FireLoaded(AdFormat format, const std::string& adUnitId) {
    AdInfo ad;
    {
        // State changes before the notification, so a handler can show the ad at once. Indexing
        // creates an unknown unit, so a scripted load needs no earlier call.
        std::lock_guard lock(mutex_);
        if (format == AdFormat::Banner) {
            banners_[adUnitId].view.loaded = true;
            banners_[adUnitId].lastError.reset();
        } else {
            FullscreenUnit& unit = Units(format)[adUnitId];
            unit.loading = false;
            unit.ready = true;
            unit.lastError.reset();
        }
        ad = MakeAdInfoLocked(format, adUnitId);
    }
    if (format == AdFormat::Banner)
        banner.loaded.Invoke(adUnitId, ad);
    else
        Fullscreen(format).loaded.Invoke(adUnitId, ad);
}

void MediationStandIn::FireLoadFailed(AdFormat format, const std::string& adUnitId, ErrorInfo error) {
    {
        std::lock_guard lock(mutex_);
        if (format == AdFormat::Banner) {
            banners_[adUnitId].lastError = error;
        } else {
            FullscreenUnit& unit = Units(format)[adUnitId];
            // Cleared before the handlers run; otherwise Load would drop a retry made from one of
            // them.
            unit.loading = false;
            unit.lastError = error;
        }
    }
    if (format == AdFormat::Banner)
        banner.loadFailed.Invoke(adUnitId, error);
    else
        Fullscreen(format).loadFailed.Invoke(adUnitId, error);
}

void MediationStandIn::FireDisplayed(AdFormat format, const std::string& adUnitId) {
    Fullscreen(format).displayed.Invoke(adUnitId, MakeAdInfo(format, adUnitId));
}

void MediationStandIn::FireDisplayFailed(AdFormat format, const std::string& adUnitId, ErrorInfo error) {
    CloseShowingForUnit(adUnitId);
    Fullscreen(format).displayFailed.Invoke(adUnitId, error, MakeAdInfo(format, adUnitId));
}

void MediationStandIn::FireClicked(AdFormat format, const std::string& adUnitId) {
    AdInfo ad = MakeAdInfo(format, adUnitId);
    if (format == AdFormat::Banner)
        banner.clicked.Invoke(adUnitId, ad);
    else
        Fullscreen(format).clicked.Invoke(adUnitId, ad);
}

void MediationStandIn::ClickBanner(const std::string& adUnitId) {
    FireClicked(AdFormat::Banner, adUnitId);
}

void MediationStandIn::FireHidden(AdFormat format, const std::string& adUnitId) {
    CloseShowingForUnit(adUnitId);
    // This record is built anew and has no placement, whereas CloseFullscreenAd passes on the one
    // kept since Show.
    Fullscreen(format).hidden.Invoke(adUnitId, MakeAdInfo(format, adUnitId));
}

void MediationStandIn::FireReward(const std::string& adUnitId, Reward reward) {
    // The reward is passed on as given, without consulting showing_, rewardGranted_ or the
    // configured reward.
    rewarded.receivedReward.Invoke(adUnitId, reward, MakeAdInfo(AdFormat::Rewarded, adUnitId));
}

void MediationStandIn::FireRevenuePaid(AdFormat format, const AdInfo& ad) {
    if (format == AdFormat::Banner)
        banner.revenuePaid.Invoke(ad.adUnitIdentifier, ad);
    else
        Fullscreen(format).revenuePaid.Invoke(ad.adUnitIdentifier, ad);
}

// ---------------------------------------------------------------- inspection

std::vector<std::string> MediationStandIn::Calls() const {
    std::lock_guard lock(mutex_);
    return calls_;
}

bool MediationStandIn::SdkKeyMatches(std::string_view key) const {
    std::lock_guard lock(mutex_);
    // Compares instead of handing out the key; while none is set, nothing matches, not even an
    // empty argument.
    return !sdkKey_.empty() && sdkKey_ == key;
}

std::vector<std::string> MediationStandIn::InitializedAdUnits() const {
    std::lock_guard lock(mutex_);
    return adUnits_;
}

ConsentFlags MediationStandIn::Consent() const {
    std::lock_guard lock(mutex_);
    return consent_;
}

std::string MediationStandIn::UserId() const {
    std::lock_guard lock(mutex_);
    return userId_;
}

std::optional<ShowingAd> MediationStandIn::Showing() const {
    std::lock_guard lock(mutex_);
    return showing_;
}

BannerView MediationStandIn::Banner(const std::string& adUnitId) const {
    std::lock_guard lock(mutex_);
    // find rather than indexing, so that asking about an unknown banner does not create it.
    auto it = banners_.find(adUnitId);
    return it == banners_.end() ? BannerView{} : it->second.view;
}

bool MediationStandIn::DebuggerShown() const {
    std::lock_guard lock(mutex_);
    return debuggerShown_;
}

// Merges the ids given to InitializeSdk with the units that calls have created, sorted by id
// through the map. An id that was listed but not used yet keeps the default format and state.
std::vector<AdUnitStatus> MediationStandIn::AdUnitStatuses() const {
    std::lock_guard lock(mutex_);
    std::map<std::string, AdUnitStatus> byId;
    for (const std::string& id : adUnits_)
        byId[id].adUnitId = id;
    auto fullscreen = [&](AdFormat format, const std::map<std::string, FullscreenUnit>& units) {
        for (const auto& [id, unit] : units) {
            AdUnitStatus& s = byId[id];
            s.adUnitId = id;
            s.format = format;
            s.lastError = unit.lastError;
            // Showing is tested first because Show has cleared ready, and the unit may already be
            // loading its next ad. With none of these conditions met, the state keeps its default.
            if (showing_ && showing_->format == format && showing_->ad.adUnitIdentifier == id)
                s.state = AdUnitState::Showing;
            else if (unit.ready)
                s.state = AdUnitState::Loaded;
            else if (unit.loading)
                s.state = AdUnitState::Loading;
            else if (unit.lastError)
                s.state = AdUnitState::Failed;
        }
    };
    fullscreen(AdFormat::Interstitial, interstitials_);
    fullscreen(AdFormat::Rewarded, rewardedAds_);
    for (const auto& [id, unit] : banners_) {
        AdUnitStatus& s = byId[id];
        s.adUnitId = id;
        s.format = AdFormat::Banner;
        s.lastError = unit.lastError;
        // Showing needs an ad as well as the shown flag: a shown banner still waiting for its
        // first answer counts as Loading.
        if (unit.view.loaded)
            s.state = unit.view.shown ? AdUnitState::Showing : AdUnitState::Loaded;
        else if (unit.lastError)
            s.state = AdUnitState::Failed;
        else if (unit.view.created)
            s.state = AdUnitState::Loading;
    }
    std::vector<AdUnitStatus> out;
    for (auto& [id, status] : byId)
        out.push_back(std::move(status));
    return out;
}

}  // namespace platform::mediation
