// Puts the ads of a mediation SDK that draws none itself (an AdDisplaySource) on screen through
// engine/ui: a full-screen house ad for interstitials and rewarded ads (with its countdown), the banner strip
// at its position and the mediation debugger's list of ad units. Everything is built by code on canvases
// above the game's, on objects that survive scene loads. Without a renderer the same objects exist and keep
// the same real-time timing, so a headless bot can tap the close button where it would be drawn, or call
// PressClose.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/UiRect.h"
#include "platform/mediation/AdDisplaySource.h"
#include "platform/mediation/MediationTypes.h"

namespace engine {
class World;
class GameObject;
}  // namespace engine

namespace engine::ui {
class Image;
class Text;
class RectTransform;
}  // namespace engine::ui

namespace platform::adoverlay {

struct AdOverlayOptions {
    double closeDelaySeconds = 2.5;  // interstitial: real seconds before its close button appears
    double rewardSeconds = 5.0;      // rewarded: the countdown to the reward
    // Unattended runs: presses the close button by itself this long after it appears; 0 never.
    double autoCloseSeconds = 0;
    int sortingOrder = 30000;  // the banner's; full-screen ads +10, the debugger +20
    float bannerHeight = 100;  // canvas units, 720x1280 reference
};

class OverlayHook;

class AdOverlay final : public engine::Component {
public:
    // ---- what is on screen ----
    std::optional<mediation::AdFormat> FullscreenFormat() const;  // none when no full-screen ad
    bool CloseVisible() const;
    // Real seconds left on the rewarded countdown, or until the interstitial's close button.
    double SecondsLeft() const;
    std::string CountdownText() const;  // empty unless a rewarded ad shows
    std::string ProductName() const;    // of the showing full-screen ad
    // Screen pixels, origin bottom-left (Input's space); empty when not on screen.
    engine::ui::UiRect FullscreenScreenRect() const;
    engine::ui::UiRect CloseScreenRect() const;
    engine::ui::UiRect CallToActionScreenRect() const;
    engine::ui::UiRect BannerScreenRect(const std::string& adUnitId) const;
    bool DebuggerVisible() const;
    std::vector<std::string> DebuggerLines() const;  // the listed rows, as drawn

    // ---- what a player's tap does ----
    bool PressClose();  // the close button, only when it shows
    bool PressCallToAction();
    void ToggleDebugger();

    void Update() override;
    void OnDestroy() override;

private:
    friend class OverlayHook;
    friend AdOverlay* InstallAdOverlay(engine::World&, const std::shared_ptr<mediation::AdDisplaySource>&,
                                       AdOverlayOptions);

    struct BannerSlot {
        engine::Ref<engine::GameObject> root;
        engine::Ref<engine::ui::RectTransform> rect;
    };

    void Build();
    void OnFullscreenShown(mediation::AdFormat format, const mediation::AdInfo& ad);
    void OnFullscreenClosed();
    void OnBannerChanged(const std::string& adUnitId, bool created, bool visible,
                         mediation::BannerPosition position);
    void ShowCloseButton();
    void RefreshCountdown();
    void RefreshDebugger();
    void BannerClicked(const std::string& adUnitId);
    static engine::ui::UiRect ScreenRectOf(const engine::Ref<engine::GameObject>& go);

    std::weak_ptr<mediation::AdDisplaySource> source_;
    std::shared_ptr<OverlayHook> hook_;
    AdOverlayOptions options_;

    engine::Ref<engine::GameObject> bannerCanvas_;
    engine::Ref<engine::GameObject> fullscreenCanvas_;
    engine::Ref<engine::GameObject> debuggerCanvas_;
    engine::Ref<engine::GameObject> blocker_;
    engine::Ref<engine::GameObject> closeButton_;
    engine::Ref<engine::GameObject> callToAction_;
    engine::Ref<engine::GameObject> countdownPill_;
    engine::Ref<engine::ui::Text> countdownText_;
    engine::Ref<engine::ui::RectTransform> progressFill_;
    engine::Ref<engine::GameObject> progressTrack_;
    engine::Ref<engine::ui::Text> productText_;
    engine::Ref<engine::ui::Text> taglineText_;
    engine::Ref<engine::ui::Image> art_;
    std::vector<engine::Ref<engine::ui::Image>> shapes_;
    std::vector<engine::Ref<engine::ui::Text>> debuggerRows_;
    std::map<std::string, BannerSlot> banners_;

    std::optional<mediation::AdFormat> showing_;
    double shownFor_ = 0;       // real seconds since the full-screen ad came up
    double closeShownFor_ = 0;  // real seconds since its close button appeared
    bool closeVisible_ = false;
    bool debuggerVisible_ = false;
    int houseAd_ = 0;  // which made-up product the next full-screen ad advertises
};

// Creates the presenter in `world` (its objects survive scene loads) and makes it `source`'s
// display. Call once, after the World exists; a second call replaces the first presenter's hook.
AdOverlay* InstallAdOverlay(engine::World& world, const std::shared_ptr<mediation::AdDisplaySource>& source,
                            AdOverlayOptions options = {});

}  // namespace platform::adoverlay
