/*
 * Runs a button through a chain of checks, each able to end in none, and answers with its centre
 * only if all pass. Without a current event system nothing is found on top, so the answer is none
 * too.
 */
#include "game/autoplay/ScreenButtons.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace trailtown::autoplay {

std::optional<engine::Vector2> TapPoint(const engine::ui::Button* button) {
    if (!button || !button->gameObject->ActiveInHierarchy() || !button->IsInteractable()) return std::nullopt;
    auto* rect = dynamic_cast<const engine::ui::RectTransform*>(button->transform);
    if (!rect) return std::nullopt;
    engine::ui::UiRect r = rect->ScreenRect();
    if (r.Empty()) return std::nullopt;
    engine::Vector2 pixel = r.Center();
    engine::ui::EventSystem* events = engine::ui::EventSystem::Current();
    engine::ui::Graphic* top = events ? events->Raycast(pixel) : nullptr;
    if (!top) return std::nullopt;
    const engine::Transform* t = top->transform;
    // The top graphic may be a child of the button, such as its label, so descendants count as the
    // button itself.
    if (t != button->transform && !t->IsChildOf(*button->transform)) return std::nullopt;
    return pixel;
}

}  // namespace trailtown::autoplay
