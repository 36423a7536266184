// The SDK's test scene controller: a panel of buttons that drive the ads manager (start, show, hide,
// disable), stage events, the mediation debugger, a store review and the app settings, and labels
// that show the ads' live state. A loading canvas covers the scene while a full-screen ad is up.
// The buttons are bound in the scene (HalcyraTestBinding) to the operations below, by name.
// Main thread.
#pragma once

#include <functional>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Camera;
class GameObject;
template <class T>
class Reflector;
namespace ui {
class Button;
class Canvas;
class RectTransform;
}  // namespace ui
}  // namespace engine

namespace Brisko {

class HalcyraTestScript : public engine::Component {
public:
    engine::Ref<engine::GameObject> _bigBadCanvas;
    engine::Ref<engine::ui::RectTransform> _playonAdUnitAnchor;
    engine::Ref<engine::ui::Button> _initializeAdsManagerButton;
    engine::Ref<engine::ui::Button> _showInterstitialButton;
    engine::Ref<engine::ui::Button> _showRewardedButton;
    engine::Ref<engine::ui::Button> _showBannerButton;
    engine::Ref<engine::ui::Button> _hideBannerButton;

    // Filled by an optional ad plug-in; empty in this build.
    static inline std::function<void(engine::ui::RectTransform*, engine::ui::Canvas*)>
        LinkLogoToRectTransformDelegate;
    static inline std::function<void()> ShowPlayOnDelegate;
    static inline std::function<void()> HidePlayOnDelegate;
    // What optional SDK modules offer when they are linked in: the review module's "RequestReview"
    // and the in-game advertising plug-in's main-camera setting. Neither is part of this build.
    static inline std::function<void()> ReviewRequestReview;
    static inline std::function<void(engine::Camera*)> InGameAdsSetMainCamera;

    // ---- bound to the panel's buttons ----
    void Ads_InitializeAdsManager();
    void Ads_ShowIS();
    void Ads_ShowRV();
    void Ads_ShowBN();
    void Ads_HideBN();
    void Ads_DisableIS();
    void Ads_DisableRV();
    void Ads_DisableBN();
    void Ads_SetPlayOnPos();
    void Ads_ShowPlayOn();
    void Ads_HidePlayOn();
    void Events_TryStage(int stageNum);
    void Events_ClearStage(int stageNum);
    void Show_MediationDebugger();
    void Show_Review();
    void OpenAppSettings();

    // Runs the operation of that name (stageNum for the two event operations). False for a name that
    // is not one of the operations above.
    bool Invoke(std::string_view operation, int stageNum);
    static bool HasOperation(std::string_view operation);

    // ---- hooked to the ads manager's events ----
    void HideInitializeAdsManagerButton();
    void OnRewarededReady();
    void ShowBadCanvas();
    void HideBadCanvasAfterAd();

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    static void Reflect(engine::Reflector<HalcyraTestScript>& r);

private:
    void Poll();
};

}  // namespace Brisko
