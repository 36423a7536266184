// The game's link to a label or button on screen. The interface layer is still being written, so the
// game writes what a widget should show here; the widget on the same object reads it once it exists.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Reflection.h"

namespace trailtown {

class UiBinding : public engine::Component {
public:
    std::string text;
    bool interactable = true;

    void SetText(std::string value) { text = std::move(value); }
    void SetInteractable(bool value) { interactable = value; }

    static void Reflect(engine::Reflector<UiBinding>& r) {
        r.Field("text", &UiBinding::text).Field("interactable", &UiBinding::interactable);
    }
};

}  // namespace trailtown
