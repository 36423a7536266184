/*
 * Builds alpha tweens for groups and graphics whose callbacks hold a Ref, not a raw pointer, and
 * check it on each call.
 */
#include "engine/ui/UiFade.h"

#include "engine/core/Ref.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiMath_internal.h"

namespace engine::ui {

Tween FadeTo(CanvasGroup* group, float alpha, float duration) {
    if (!group) return {};
    Ref<CanvasGroup> ref(group);
    // The target is clamped before the tween starts: 1.5 and NaN both become 1, and -0.2 becomes
    // 0.
    return Tweens::To([ref] { return ref ? ref->alpha : 0.0f; },
                      [ref](float a) {
                          if (ref) ref->alpha = a;
                      },
                      detail::Unit(alpha, 1), duration)
        .SetUpdate(true)
        .SetTarget(group);
}

Tween FadeTo(Graphic* graphic, float alpha, float duration) {
    if (!graphic) return {};
    Ref<Graphic> ref(graphic);
    // Once the graphic is gone the getter reads 0 and the setter does nothing.
    return Tweens::To([ref] { return ref ? ref->color.a : 0.0f; },
                      [ref](float a) {
                          if (ref) ref->color.a = a;
                      },
                      detail::Unit(alpha, 1), duration)
        .SetUpdate(true)
        .SetTarget(graphic);
}

}  // namespace engine::ui
