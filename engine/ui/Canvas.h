// Canvas: the root of a screen-space UI overlay, drawn over the 3D scene. Its rect is the whole screen
// in canvas units; pixels per canvas unit come from the scale mode:
//   ScaleWithScreenSize (default): units follow the 720x1280 reference. matchWidthOrHeight picks what
//     is kept: 0 the reference width (the canvas is always 720 units wide), 1 the height (always 1280
//     tall), values between blend the two ratios geometrically. Default 0.5: a taller or wider phone
//     than 9:16 loses or gains a little on both axes instead of all on one.
//   Expand: the smaller of the two ratios, so the whole reference area always fits (wide windows).
//   ConstantPixelSize: scaleFactor pixels per unit whatever the screen.
// The screen size is Screen::Width/Height. Canvases draw in sortingOrder (higher on top; equal orders
// in creation order). A Canvas below another Canvas is an ordinary part of the outer one.
#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/math/Vector.h"
#include "engine/ui/RectLayout.h"

namespace engine::ui {

enum class CanvasScaleMode { ConstantPixelSize, ScaleWithScreenSize, Expand };

inline constexpr Vector2 REFERENCE_RESOLUTION{720, 1280};

class Canvas : public Component {
public:
    int sortingOrder = 0;
    CanvasScaleMode scaleMode = CanvasScaleMode::ScaleWithScreenSize;
    Vector2 referenceResolution = REFERENCE_RESOLUTION;
    float matchWidthOrHeight = 0.5f;
    float scaleFactor = 1;  // ConstantPixelSize only

    // Pixels per canvas unit on a screen of this size; always finite and positive.
    float ScaleFactorFor(Vector2 screenPixels) const;
    float ScaleFactor() const;
    // The canvas in units (the screen divided by the scale factor).
    Vector2 Size() const;
    RectLayout RootLayout() const;
    // Not inside another canvas.
    bool IsRoot() const;

    Canvas();
    // A scene with a canvas gets the UI pointer pass without further set-up.
    void OnEnable() override;
    void OnDisable() override;
    // Ties in sortingOrder go by this: the order canvases were made in.
    std::uint64_t CreationOrder() const { return creationOrder_; }

    static void Reflect(Reflector<Canvas>& r);

private:
    std::uint64_t creationOrder_;
};

// The current screen in pixels (Screen::Width/Height).
Vector2 ScreenSize();

}  // namespace engine::ui
