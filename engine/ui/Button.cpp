/*
 * Works out a button's state from its flags, its own activity and the canvas groups above it, and
 * writes the matching colour to a graphic each LateUpdate. The hovered and pressed flags are only
 * read and cleared here.
 */
#include "engine/ui/Button.h"

#include "engine/core/Reflection.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace engine::ui {

bool Button::IsInteractable() const {
    return interactable && IsActiveAndEnabled() && CanvasGroup::AllowsInteraction(*gameObject);
}

ButtonState Button::GetState() const {
    // The order of the tests is the priority: a button both hovered and pressed must show as
    // Pressed, not Highlighted.
    if (!IsInteractable()) return ButtonState::Disabled;
    if (pressed_) return ButtonState::Pressed;
    if (hovered_) return ButtonState::Highlighted;
    return ButtonState::Normal;
}

Color Button::TintFor(ButtonState state) const {
    switch (state) {
        case ButtonState::Highlighted:
            return highlightedColor;
        case ButtonState::Pressed:
            return pressedColor;
        case ButtonState::Disabled:
            return disabledColor;
        case ButtonState::Normal:
            break;
    }
    return normalColor;
}

Graphic* Button::Target() const {
    // Null when no graphic is set and the object has none, which is why both callers check.
    return targetGraphic ? targetGraphic.Get() : GetComponent<Graphic>();
}

// After the pointer pass (the world's FrameUpdate), so the tint shows this frame's state.
void Button::LateUpdate() {
    if (Graphic* g = Target()) g->tint = TintFor(GetState());
}

void Button::OnDisable() {
    // Cleared so that a button enabled again doesn't come back looking hovered or pressed.
    hovered_ = pressed_ = false;
    // Its object may stay visible (only the button was disabled): show it untinted then.
    if (Graphic* g = Target()) g->tint = normalColor;
}

void Button::Reflect(Reflector<Button>& r) {
    r.Field("interactable", &Button::interactable)
        .Field("targetGraphic", &Button::targetGraphic)
        .Field("normalColor", &Button::normalColor)
        .Field("highlightedColor", &Button::highlightedColor)
        .Field("pressedColor", &Button::pressedColor)
        .Field("disabledColor", &Button::disabledColor);
}

}  // namespace engine::ui
