// RectTransform: a Transform laid out as a rectangle inside its parent's rectangle (the canvas at the
// top). Anchors are fractions of the parent's rect; with both anchors equal the rect has a fixed size
// (sizeDelta) placed anchoredPosition from that point; with anchors apart it stretches, sizeDelta
// adding to the anchored span. The pivot is the point, in fractions of the rect, that anchoredPosition
// places and that scaling happens about. Local scale (x, y) applies to the rect and all children.
// Rotation is ignored by UI layout. In a scene file:
//   "transform": {"type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1],
//                 "anchoredPosition": [24, -24], "sizeDelta": [200, 80]}
#pragma once

#include "engine/core/Transform.h"
#include "engine/math/Vector.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/UiRect.h"

namespace engine::ui {

class Canvas;

class RectTransform : public Transform {
public:
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 anchoredPosition{0, 0};
    Vector2 sizeDelta{100, 100};

    // The rect relative to the pivot, unscaled: (-pivot * size, size).
    UiRect GetRect() const;
    // Canvas units from the canvas's bottom-left corner, every scale applied.
    UiRect CanvasRect() const;
    // Screen pixels, origin bottom-left: the space of Input::MousePosition.
    UiRect ScreenRect() const;
    RectLayout Layout() const;
    // The top-most canvas above (or on) this object; null when there is none, and then the rect is laid
    // out against an empty rect at the origin.
    Canvas* RootCanvas() const;

    // Both anchors at one point (fractions of the parent), e.g. {0.5, 1} for top centre.
    void SetAnchors(Vector2 both) { anchorMin = anchorMax = both; }
    // Anchors at the parent's corners and no size offset: fills the parent.
    void Stretch() {
        anchorMin = {0, 0};
        anchorMax = {1, 1};
        sizeDelta = {0, 0};
        anchoredPosition = {0, 0};
    }

    static void Reflect(Reflector<RectTransform>& r);
};

}  // namespace engine::ui
