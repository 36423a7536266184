// Button: clicks when pressed and released on it, as on a touch screen; a press that slides off it is
// cancelled, even if it comes back. While it works, its target graphic (by default the Graphic on the
// same object) is tinted for the state: normal, highlighted (pointer over it, not pressed), pressed,
// disabled (interactable false, or a CanvasGroup above says so). A disabled button still catches the
// pointer: a press on it goes nowhere. Listeners are added to onClick at run time.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"

namespace engine {
template <class T>
class Reflector;
}

namespace engine::ui {

class Graphic;
class EventSystem;

enum class ButtonState { Normal, Highlighted, Pressed, Disabled };

class Button : public Component {
public:
    bool interactable = true;
    Ref<Graphic> targetGraphic;
    Color normalColor = Color::White();
    Color highlightedColor = Color(0.96f, 0.96f, 0.96f);
    Color pressedColor = Color(0.78f, 0.78f, 0.78f);
    Color disabledColor = Color(0.78f, 0.78f, 0.78f, 0.5f);

    Event<> onClick;

    // interactable, active and enabled, and allowed by every CanvasGroup above.
    bool IsInteractable() const;
    ButtonState GetState() const;
    Color TintFor(ButtonState state) const;

    // targetGraphic, or the Graphic on this object when none is set.
    Graphic* Target() const;

    void LateUpdate() override;
    void OnDisable() override;

    static void Reflect(Reflector<Button>& r);

private:
    friend class EventSystem;
    bool hovered_ = false;
    bool pressed_ = false;
};

}  // namespace engine::ui
