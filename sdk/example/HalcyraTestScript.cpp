/*
 * Drives the SDK by hand from a test scene. Buttons reach the operations by name through Invoke,
 * which looks them up in one table and calls the matching method; most of these just pass the call
 * on to AdsManager, EventTracker or the vendor SDKs. In the other direction, Start subscribes to
 * AdsManager's events to update the scene, and OnDestroy undoes that. Update polls the ads' state
 * each frame to label and enable the buttons.
 */
#include "sdk/example/HalcyraTestScript.h"

#include <string>

#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/text/Format.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "sdk/ads/AdsManager.h"
#include "sdk/core/HalcyraLogger.h"
#include "sdk/core/HalcyraSettings.h"
#include "sdk/core/VendorSdks.h"
#include "sdk/events/EventTracker.h"
#include "sdk/privacy/HalcyraPrivacy.h"

namespace Brisko {
namespace {

using engine::ui::Button;
using Script = HalcyraTestScript;

// One entry of the name table; run gets the stage number even where the operation has no use for
// it.
struct Operation {
    std::string_view name;
    void (*run)(Script&, int stageNum);
};

// The single list of what a binding may name: a new operation needs an entry here, or HasOperation
// and Invoke will not find it. The lambdas capture nothing, so they convert to plain function
// pointers. Only the two stage events use the number.
constexpr Operation OPERATIONS[] = {
    {"Ads_InitializeAdsManager", [](Script& s, int) { s.Ads_InitializeAdsManager(); }},
    {"Ads_ShowIS", [](Script& s, int) { s.Ads_ShowIS(); }},
    {"Ads_ShowRV", [](Script& s, int) { s.Ads_ShowRV(); }},
    {"Ads_ShowBN", [](Script& s, int) { s.Ads_ShowBN(); }},
    {"Ads_HideBN", [](Script& s, int) { s.Ads_HideBN(); }},
    {"Ads_DisableIS", [](Script& s, int) { s.Ads_DisableIS(); }},
    {"Ads_DisableRV", [](Script& s, int) { s.Ads_DisableRV(); }},
    {"Ads_DisableBN", [](Script& s, int) { s.Ads_DisableBN(); }},
    {"Ads_SetPlayOnPos", [](Script& s, int) { s.Ads_SetPlayOnPos(); }},
    {"Ads_ShowPlayOn", [](Script& s, int) { s.Ads_ShowPlayOn(); }},
    {"Ads_HidePlayOn", [](Script& s, int) { s.Ads_HidePlayOn(); }},
    {"Events_TryStage", [](Script& s, int stage) { s.Events_TryStage(stage); }},
    {"Events_ClearStage", [](Script& s, int stage) { s.Events_ClearStage(stage); }},
    {"Show_MediationDebugger", [](Script& s, int) { s.Show_MediationDebugger(); }},
    {"Show_Review", [](Script& s, int) { s.Show_Review(); }},
    {"OpenAppSettings", [](Script& s, int) { s.OpenAppSettings(); }},
};

// The name must match exactly, case included; null means there is no such operation. The result
// points into the constant table, so it stays valid.
const Operation* FindOperation(std::string_view name) {
    for (const Operation& op : OPERATIONS)
        if (op.name == name) return &op;
    return nullptr;
}

// Does nothing on a button that has no text below it.
void SetLabel(Button* button, const std::string& text) {
    if (auto* label = button->GetComponentInChildren<engine::ui::Text>()) label->text = text;
}

// The SDK's log level for as long as it lives, then the one before (whatever happens in between).
class LogLevelScope {
public:
    // The old level is read in the initializer, before the body replaces it.
    explicit LogLevelScope(LogLevel level) : saved_(HalcyraSettings::GetLogLevel()) {
        HalcyraSettings::SetLogLevel(level);
    }
    ~LogLevelScope() { HalcyraSettings::SetLogLevel(saved_); }
    // A copy would restore the level a second time, possibly after someone else had changed it.
    LogLevelScope(const LogLevelScope&) = delete;
    LogLevelScope& operator=(const LogLevelScope&) = delete;

private:
    LogLevel saved_;
};

constexpr std::string_view PLAYON_MISSING = "PlayOn is not implemented";

}  // namespace

void Script::Ads_InitializeAdsManager() {
    AdsManager::Initialize(AdType::All);
}
void Script::Ads_ShowIS() {
    AdsManager::ShowInterstitial();
}
void Script::Ads_ShowRV() {
    // The callback only logs, so the line in the log is the sign that the reward was granted.
    AdsManager::ShowRewarded([] { HalcyraLogger::Info("-- Your Reward --"); });
}
void Script::Ads_ShowBN() {
    AdsManager::ShowBanner();
}
void Script::Ads_HideBN() {
    AdsManager::HideBanner();
}
void Script::Ads_DisableIS() {
    AdsManager::DisableAdType(AdType::Interstitial);
}
void Script::Ads_DisableRV() {
    AdsManager::DisableAdType(AdType::Rewarded);
}
void Script::Ads_DisableBN() {
    AdsManager::DisableAdType(AdType::Banner);
}

void Script::Ads_SetPlayOnPos() {
    // The delegates are optional hooks; an unset one must not be called, so it ends in a warning
    // instead.
    if (!LinkLogoToRectTransformDelegate) {
        HalcyraLogger::Warn(PLAYON_MISSING);
        return;
    }
    engine::ui::RectTransform* anchor = _playonAdUnitAnchor.Get();
    // Looks for the canvas at or above the anchor. The delegate is called even with a null anchor
    // or canvas, so whoever sets it must cope with both.
    engine::ui::Canvas* canvas =
        anchor ? anchor->gameObject->GetComponentInParent<engine::ui::Canvas>() : nullptr;
    LinkLogoToRectTransformDelegate(anchor, canvas);
}

void Script::Ads_ShowPlayOn() {
    if (ShowPlayOnDelegate)
        ShowPlayOnDelegate();
    else
        HalcyraLogger::Warn(PLAYON_MISSING);
}

void Script::Ads_HidePlayOn() {
    if (HidePlayOnDelegate)
        HidePlayOnDelegate();
    else
        HalcyraLogger::Warn(PLAYON_MISSING);
}

void Script::Events_TryStage(int stageNum) {
    // The name becomes the attribute's key in SingularEventTracker.
    EventTracker::TryStage(stageNum, "Stage");
}
void Script::Events_ClearStage(int stageNum) {
    EventTracker::ClearStage(stageNum, "Stage");
}

void Script::Show_MediationDebugger() {
    // Does nothing when there is no mediation.
    if (auto mediation = Vendors::Mediation()) mediation->ShowMediationDebugger();
}

void Script::Show_Review() {
    if (ReviewRequestReview)
        ReviewRequestReview();
    else
        HalcyraLogger::Warn("Review is not implemented");
}

void Script::OpenAppSettings() {
    Privacy::OpenAppSettings();
}

// Lets a binding check its name up front, as HalcyraTestBinding does in Awake, rather than fail at
// the first click.
bool Script::HasOperation(std::string_view operation) {
    return FindOperation(operation) != nullptr;
}

// False means only that the name is unknown; true does not say that the operation had an effect,
// for instance when a delegate is unset.
bool Script::Invoke(std::string_view operation, int stageNum) {
    const Operation* op = FindOperation(operation);
    if (!op) return false;
    op->run(*this, stageNum);
    return true;
}

// Despite the name the button stays visible: it is disabled and relabelled.
void Script::HideInitializeAdsManagerButton() {
    if (Button* button = _initializeAdsManagerButton.Get()) {
        button->interactable = false;
        SetLabel(button, "Ads Manager Initialized");
    }
}

void Script::OnRewarededReady() {
    HalcyraLogger::Info("REWARED IS READY");
}

// Runs before an interstitial or a rewarded ad, and HideBadCanvasAfterAd is its counterpart. The
// log line is written even when no canvas is set.
void Script::ShowBadCanvas() {
    HalcyraLogger::Info("SHOW LOADING CANVAS");
    if (engine::GameObject* canvas = _bigBadCanvas.Get()) canvas->SetActive(true);
}

void Script::HideBadCanvasAfterAd() {
    HalcyraLogger::Info("HIDE LOADING CANVAS AFTER AD");
    if (engine::GameObject* canvas = _bigBadCanvas.Get()) canvas->SetActive(false);
}

void Script::Start() {
    // Removed first, so that a callback is never registered twice.
    AdsManager::OnInitialized.Remove(this, &Script::HideInitializeAdsManagerButton);
    AdsManager::OnInitialized.Add(this, &Script::HideInitializeAdsManagerButton);
    AdsManager::OnRewardedAdLoaded.Remove(this, &Script::OnRewarededReady);
    AdsManager::OnRewardedAdLoaded.Add(this, &Script::OnRewarededReady);
    // Both kinds of ad share one pair of handlers, so the canvas behaves the same for either.
    for (engine::Event<>* before : {&AdsManager::OnBeforeInterstitial, &AdsManager::OnBeforeRewarded}) {
        before->Remove(this, &Script::ShowBadCanvas);
        before->Add(this, &Script::ShowBadCanvas);
    }
    for (engine::Event<>* after : {&AdsManager::OnAfterInterstitial, &AdsManager::OnAfterRewarded}) {
        after->Remove(this, &Script::HideBadCanvasAfterAd);
        after->Add(this, &Script::HideBadCanvasAfterAd);
    }
    // Optional like the other delegates, but skipped without a warning.
    if (InGameAdsSetMainCamera) InGameAdsSetMainCamera(engine::Camera::Main());
}

// AdsManager's events are static and outlive this object, so a handler left behind would be called
// on a destroyed script. A subscription added in Start needs its removal here.
void Script::OnDestroy() {
    AdsManager::OnInitialized.Remove(this, &Script::HideInitializeAdsManagerButton);
    AdsManager::OnRewardedAdLoaded.Remove(this, &Script::OnRewarededReady);
    for (engine::Event<>* before : {&AdsManager::OnBeforeInterstitial, &AdsManager::OnBeforeRewarded})
        before->Remove(this, &Script::ShowBadCanvas);
    for (engine::Event<>* after : {&AdsManager::OnAfterInterstitial, &AdsManager::OnAfterRewarded})
        after->Remove(this, &Script::HideBadCanvasAfterAd);
}

void Script::Update() {
    // The queries log at information level when an ad object is missing; every frame would drown
    // the log, so only warnings and errors get through while polling.
    LogLevelScope quiet(LogLevel::Warning);
    // The changed level applies to the whole SDK, not just this script, so only the polling
    // belongs inside the scope.
    Poll();
}

void Script::Poll() {
    // The ads are asked even when the buttons are not set; each button is optional.
    float untilNext = AdsManager::GetTimeUntilNextInterstitial();
    bool interstitialReady = AdsManager::IsInterstitialReady();
    if (Button* button = _showInterstitialButton.Get()) {
        // Loading comes before waiting: with no ad ready and 12 s to go, the label says loading.
        // The countdown shows only once an ad is there, 12.5 as "12.50".
        if (!interstitialReady) {
            SetLabel(button, "Loading Interstitial..");
            button->interactable = false;
        } else if (untilNext > 0) {
            SetLabel(button, engine::Format("Waiting for {0:0.00} seconds..", untilNext));
            button->interactable = false;
        } else {
            SetLabel(button, "Show Interstitial");
            button->interactable = true;
        }
    }
    bool rewardedReady = AdsManager::IsRewardedReady();
    if (Button* button = _showRewardedButton.Get()) {
        SetLabel(button, rewardedReady ? "Show Rewarded" : "Loading Rewarded..");
        button->interactable = rewardedReady;
    }
    bool bannerReady = AdsManager::IsBannerReady();
    // Whether the banner is displayed is asked only when it is ready. So both buttons are off
    // while it is not ready, and exactly one is on once it is.
    bool bannerShown = bannerReady && AdsManager::IsBannerDisplayed();
    if (Button* show = _showBannerButton.Get()) show->interactable = bannerReady && !bannerShown;
    if (Button* hide = _hideBannerButton.Get()) hide->interactable = bannerReady && bannerShown;
}

// The strings are the keys under which a scene stores these references, so they must stay in step
// with its data.
void Script::Reflect(engine::Reflector<HalcyraTestScript>& r) {
    r.Field("_bigBadCanvas", &Script::_bigBadCanvas)
        .Field("_playonAdUnitAnchor", &Script::_playonAdUnitAnchor)
        .Field("_initializeAdsManagerButton", &Script::_initializeAdsManagerButton)
        .Field("_showInterstitialButton", &Script::_showInterstitialButton)
        .Field("_showRewardedButton", &Script::_showRewardedButton)
        .Field("_showBannerButton", &Script::_showBannerButton)
        .Field("_hideBannerButton", &Script::_hideBannerButton);
}

}  // namespace Brisko
