// Fades for panels, popups and labels. Real-time tweens: they run while the game is paused (time
// scale 0, as under a fail panel). Targeted at the component, so Tweens::Kill(group) stops one, and a
// fade whose component is destroyed stops touching it.
#pragma once

#include "engine/tween/Tween.h"

namespace engine::ui {

class CanvasGroup;
class Graphic;

// Tweens group->alpha to `alpha` (clamped to [0, 1]); a null group gives an inert tween handle.
Tween FadeTo(CanvasGroup* group, float alpha, float duration);
// Tweens the graphic's colour alpha, leaving its RGB alone.
Tween FadeTo(Graphic* graphic, float alpha, float duration);

}  // namespace engine::ui
