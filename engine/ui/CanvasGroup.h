// CanvasGroup: fades and gates a whole subtree. Its alpha multiplies into every graphic below it;
// interactable false disables every button below; blocksRaycasts false makes the subtree invisible to
// the pointer, so presses go to whatever lies underneath (a panel fading out). Nested groups multiply
// (alpha) and combine with AND (the flags). A disabled CanvasGroup component has no effect.
#pragma once

#include "engine/core/Component.h"

namespace engine {
class GameObject;
template <class T>
class Reflector;
}  // namespace engine

namespace engine::ui {

class CanvasGroup : public Component {
public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;

    // The alpha this object's own enabled groups apply, in [0, 1] (NaN counts as 1).
    static float OwnAlpha(const GameObject& go);
    // Whether every enabled group on this object and above lets buttons work.
    static bool AllowsInteraction(const GameObject& go);

    static void Reflect(Reflector<CanvasGroup>& r);
};

}  // namespace engine::ui
