// The HUD's settings cog and the settings panel's close button. The cog opens the panel through the
// game controller (which also closes it by itself after a few seconds); close shuts it at once.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Reflection.h"
#include "engine/ui/Button.h"

namespace trailtown {

class SettingButton : public engine::Component {
public:
    engine::Ref<engine::ui::Button> openButton;
    engine::Ref<engine::ui::Button> closeButton;

    // Wires the two buttons.
    void Start() override;

    // The cog: opens the panel through the game controller.
    void Open();
    // The close button: a click and the panel shut.
    void Close();

    static void Reflect(engine::Reflector<SettingButton>& r);
};

}  // namespace trailtown
