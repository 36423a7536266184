// The demo scene's behaviour: spins the primitives, logs button clicks and the raw pointer, so a person
// or a test driving the real window can see input arrive.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Reflection.h"
#include "engine/ui/Button.h"

namespace trailtown {

class DemoController : public engine::Component {
public:
    engine::Ref<engine::ui::Button> button;
    engine::Ref<engine::Transform> spinner;
    float spinSpeed = 45;

    void Start() override;
    void Update() override;
    static void Reflect(engine::Reflector<DemoController>& r) {
        r.Field("button", &DemoController::button)
            .Field("spinner", &DemoController::spinner)
            .Field("spinSpeed", &DemoController::spinSpeed);
    }

private:
    void OnButton();
    int clicks_ = 0;
    engine::Vector3 lastHeld_;
};

}  // namespace trailtown
