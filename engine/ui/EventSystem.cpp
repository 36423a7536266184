/*
 * Turns the pointer's state into hover, press and click on buttons. FrameUpdate raycasts at the
 * pointer, climbs from the graphic it hits to a button, then applies press, cancel, hover and
 * release in that order. SetHovered and SetPressed keep the Ref held here in step with the flag on
 * the button itself, so both should change only through them.
 */
#include "engine/ui/EventSystem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiTraversal_internal.h"

namespace engine::ui {
namespace {

// The nearest enabled button at or above the hit: a label or icon on a button presses the button.
Button* ButtonAbove(const Graphic& hit) {
    // IsInteractable plays no part here: an enabled button that cannot be used still ends the
    // climb, so a press on it does not reach a button further up.
    for (const Transform* t = hit.transform; t; t = t->GetParent())
        for (Button* b : t->gameObject->GetComponents<Button>())
            if (b->IsActiveAndEnabled()) return b;
    return nullptr;
}

Vector2 PointerPosition() {
    const InputFrame& f = Input::CurrentFrame();
    return {f.pointerX, f.pointerY};
}

}  // namespace

EventSystem* EventSystem::Current() {
    World* w = World::Current();
    return w ? &w->GetSystem<EventSystem>() : nullptr;
}

Graphic* EventSystem::Raycast(Vector2 pixel) const {
    const Graphic* top = nullptr;
    if (!world_) return nullptr;
    detail::ForEachGraphic(*world_, nullptr,
                           [&](const Graphic& g, const GraphicContext& context, bool blocks) {
                               // The walk runs back to front and a later hit overwrites an earlier
                               // one, so the last hit is the top-most.
                               if (g.raycastTarget && blocks && g.HitTest(pixel, context)) top = &g;
                           });
    return const_cast<Graphic*>(top);
}

Button* EventSystem::PressedButton() const {
    return pressed_.Get();
}
Button* EventSystem::HoveredButton() const {
    return hovered_.Get();
}

bool EventSystem::IsPointerOverUi() const {
    return Raycast(PointerPosition()) != nullptr;
}

void EventSystem::SetHovered(Button* b) {
    // The old flag is cleared before the new one is set: when b is already the hovered button, the
    // reverse order would leave it marked as not hovered.
    if (Button* old = hovered_.Get()) old->hovered_ = false;
    hovered_ = b;
    if (b) b->hovered_ = true;
}

void EventSystem::SetPressed(Button* b) {
    if (Button* old = pressed_.Get()) old->pressed_ = false;
    pressed_ = b;
    if (b) b->pressed_ = true;
}

void EventSystem::FrameUpdate() {
    const InputFrame& in = Input::CurrentFrame();
    Graphic* hit = Raycast(PointerPosition());
    Button* over = hit ? ButtonAbove(*hit) : nullptr;
    // A disabled button still hides what is under it, but takes part in nothing.
    Button* live = over && over->IsInteractable() ? over : nullptr;

    // Press comes before release, so a tap that starts and ends within one frame still clicks.
    if (in.pointerPressed) SetPressed(live);
    // Sliding off cancels for good, like a touch that turns into a drag.
    if (pressed_ && pressed_.Get() != live) SetPressed(nullptr);
    SetHovered(live);

    if (in.pointerReleased) {
        // Read before SetPressed empties the Ref. The press is already over when the handlers run,
        // so they see PressedButton() as null.
        Button* clicked = pressed_.Get();
        SetPressed(nullptr);
        if (clicked) clicked->onClick.Invoke();
    }
}

void EventSystem::OnSceneUnloading() {
    SetHovered(nullptr);
    SetPressed(nullptr);
}

bool IsPointerOverUi() {
    EventSystem* s = EventSystem::Current();
    return s && s->IsPointerOverUi();
}

}  // namespace engine::ui
