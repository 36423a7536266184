/*
 * Combines the canvas groups on objects into one alpha and one yes-or-no answer for interaction,
 * skipping disabled groups.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "engine/ui/UiMath_internal.h"

namespace engine::ui {

float CanvasGroup::OwnAlpha(const GameObject& go) {
    float a = 1;
    // Parents are not visited. Two groups at 0.5 on this object give 0.25.
    for (CanvasGroup* g : go.GetComponents<CanvasGroup>())
        if (g->IsEnabled()) a *= detail::Unit(g->alpha, 1);
    return a;
}

bool CanvasGroup::AllowsInteraction(const GameObject& go) {
    // Starts at the object itself, and one refusing group at any height is enough.
    for (const Transform* t = go.transform; t; t = t->GetParent())
        for (CanvasGroup* g : t->gameObject->GetComponents<CanvasGroup>())
            if (g->IsEnabled() && !g->interactable) return false;
    return true;
}

void CanvasGroup::Reflect(Reflector<CanvasGroup>& r) {
    r.Field("alpha", &CanvasGroup::alpha)
        .Field("interactable", &CanvasGroup::interactable)
        .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts);
}

}  // namespace engine::ui
