// The UI draw pass: every active canvas, back to front, as a flat list of draw commands (see
// UiDrawList). Graphics whose final alpha is 0 add nothing. Call it from the render hook, after the
// pointer pass and LateUpdate have settled this frame's state.
#pragma once

#include "engine/ui/UiDrawList.h"

namespace engine {
class World;
}

namespace engine::ui {

// Replaces out's contents (its storage is reused). measure serves best-fit labels; empty: estimates.
void BuildUiDrawList(const World& world, UiDrawList& out, const TextMeasure& measure = {});

}  // namespace engine::ui
