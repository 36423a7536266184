// The HUD's Daily button (the calendar): opens today's puzzle, and while it runs goes back to the
// player's level. Its badge shows the streak of days solved in a row; its label says which way it
// goes. Not pressable once the crowds have set off, so it is no way out of a level going wrong.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Reflection.h"
#include "engine/ui/Text.h"

namespace trailtown {

class DailyButton : public engine::Component {
public:
    // Wiring.
    engine::Ref<engine::ui::Text> streakLabel;
    engine::Ref<engine::ui::Text> titleLabel;

    // Wires its own button to OnPressed.
    void Start() override;
    // The labels and whether it can be pressed.
    void Update() override;

    // Today's puzzle (UTC day), or back to the levels while a daily runs; the scene is reloaded.
    void OnPressed();

    static void Reflect(engine::Reflector<DailyButton>& r);

private:
    // A solve reloads the scene; only the day turning over changes what is shown in between.
    int shownFor_ = -1;
};

}  // namespace trailtown
