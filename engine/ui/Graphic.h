// Graphic: the base of everything the UI draws (Image, RawImage, Text). Gives a colour, whether the
// pointer can hit it, and the tint a Button sets to show its state. The rect is the object's
// RectTransform; a graphic on an object with a plain Transform covers its parent's rect.
#pragma once

#include "engine/core/Component.h"
#include "engine/math/Vector.h"
#include "engine/ui/UiDrawList.h"
#include "engine/ui/UiRect.h"

namespace engine::ui {

class RectTransform;

// What the draw and pointer passes know about a graphic this frame.
struct GraphicContext {
    UiRect pixelRect;             // screen pixels, every scale applied
    Vector2 pixelsPerUnit{1, 1};  // canvas scale times the local scales, per axis
    float alpha = 1;              // every CanvasGroup above, multiplied
    const TextMeasure* measure = nullptr;
};

class Graphic : public Component {
public:
    Color color = Color::White();
    bool raycastTarget = true;
    // Multiplies color when drawn; set by a Button for its visual state, not saved.
    Color tint = Color::White();

    RectTransform* GetRectTransform() const;
    // color * tint, alpha times the inherited alpha; NaN channels read as 0.
    Color DrawColor(float inheritedAlpha) const;

    // Adds this graphic's commands; the base draws nothing (an invisible hit area).
    virtual void AppendDrawCommands(const GraphicContext& context, UiDrawList& out) const;
    // Whether a point in pixels hits it; the base: inside the rect.
    virtual bool HitTest(Vector2 pixel, const GraphicContext& context) const;

    static void Reflect(Reflector<Graphic>& r);
};

}  // namespace engine::ui
