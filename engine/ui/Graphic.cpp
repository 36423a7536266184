/*
 * Supplies the defaults for drawable UI components: colour mixing, a plain rectangle hit test and
 * no drawing.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/Reflection.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiMath_internal.h"

namespace engine::ui {

RectTransform* Graphic::GetRectTransform() const {
    return dynamic_cast<RectTransform*>(transform);
}

Color Graphic::DrawColor(float inheritedAlpha) const {
    // Each factor is clamped to [0, 1] before multiplying, so a tint can only darken or fade:
    // alpha 0.8 with tint 0.5 under a group at 0.5 gives 0.2.
    auto c = [](float v) { return detail::Unit(v, 0); };
    return {c(color.r) * c(tint.r), c(color.g) * c(tint.g), c(color.b) * c(tint.b),
            c(color.a) * c(tint.a) * c(inheritedAlpha)};
}

void Graphic::AppendDrawCommands(const GraphicContext&, UiDrawList&) const {}

bool Graphic::HitTest(Vector2 pixel, const GraphicContext& context) const {
    return context.pixelRect.Contains(pixel);
}

void Graphic::Reflect(Reflector<Graphic>& r) {
    r.Field("color", &Graphic::color).Field("raycastTarget", &Graphic::raycastTarget);
}

}  // namespace engine::ui
