/*
 * Draws attention to the undo control when a crowd's trail ends without parking. Flick schedules a
 * single slide with growth and a repeating flash of the overlay; Back kills the running tweens and
 * restores the pose recorded in Start. Positions pass through WorldPosition and SetWorldPosition,
 * so the slide is measured in the same units for canvas and plain transforms.
 */
#include "game/pickups/UndoButton.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFade.h"
#include "game/crowd/Crowd.h"
#include "game/sound/Sound_Manager.h"

namespace trailtown {

using engine::Tweens;
using engine::Vector2;
using engine::Vector3;

namespace {
constexpr float MOVE_DELAY = 1;
constexpr float MOVE_SECONDS = 0.3f;
constexpr float GROWN_SCALE = 2;
constexpr float FLASH_EVERY = 1;
constexpr float FLASH_SECONDS = 0.1f;
}  // namespace

void UndoButton::Reflect(engine::Reflector<UndoButton>& r) {
    r.Field("whiteImage", &UndoButton::whiteImage)
        .Field("flickEase", &UndoButton::flickEase)
        .Field("canvasUnitsPerWorldUnit", &UndoButton::canvasUnitsPerWorldUnit);
}

// On a canvas the anchored position is divided by the units per world unit: at 100, an x of 250
// reads as 2.5. A factor of zero or less counts as 1, which avoids dividing by zero.
Vector2 UndoButton::WorldPosition() const {
    if (auto* rect = dynamic_cast<engine::ui::RectTransform*>(transform)) {
        float k = canvasUnitsPerWorldUnit > 0 ? canvasUnitsPerWorldUnit : 1;
        return {rect->anchoredPosition.x / k, rect->anchoredPosition.y / k};
    }
    Vector3 p = transform->GetPosition();
    return {p.x, p.y};
}

// Must use the same factor and fallback as WorldPosition, or a position read and written back
// would shift. A plain transform also has its z set to 0.
void UndoButton::SetWorldPosition(Vector2 position) {
    if (auto* rect = dynamic_cast<engine::ui::RectTransform*>(transform)) {
        float k = canvasUnitsPerWorldUnit > 0 ? canvasUnitsPerWorldUnit : 1;
        rect->anchoredPosition = {position.x * k, position.y * k};
        return;
    }
    transform->SetPosition({position.x, position.y, 0});
}

void UndoButton::Start() {
    initialPosition = WorldPosition();
    initialScale = transform->GetLocalScale();
    Crowd::EndOfTrailEvent.Add(this, &UndoButton::Flick);
    if (auto* button = GetComponent<engine::ui::Button>()) button->onClick.Add(this, &UndoButton::OnPressed);
}

// The event belongs to the Crowd class, not to one crowd, so the handler has to be taken off when
// the button goes.
void UndoButton::OnDestroy() {
    Crowd::EndOfTrailEvent.Remove(this, &UndoButton::Flick);
}

void UndoButton::Flick(bool parkingFound) {
    if (parkingFound) return;
    engine::GameObject* flashHolder = whiteImage ? whiteImage->gameObject : nullptr;
    // Animations still running are reset first, so that the next slide is measured from the
    // starting place and not from a shifted one.
    if ((flashHolder && Tweens::IsTweening(flashHolder)) || Tweens::IsTweening(transform) ||
        Tweens::IsTweening(gameObject))
        Back();
    // Owned by nobody: a reset in the meantime does not stop it.
    engine::Ref<UndoButton> self = this;
    Tweens::DelayedCall(MOVE_DELAY, [self] {
        if (self) self->MoveAndGrow();
    });
    if (!flashHolder) return;
    // The first flash comes after one second and then repeats until killed. Setting the overlay's
    // object as target is what lets the check above and Back find this timer.
    Tweens::DelayedCall(FLASH_EVERY,
                        [self] {
                            if (self) self->FlashOnce();
                        })
        .SetLoops(-1)
        .SetTarget(flashHolder);
}

void UndoButton::MoveAndGrow() {
    const float endX = WorldPosition().x - SLIDE;
    if (dynamic_cast<engine::ui::RectTransform*>(transform)) {
        engine::Ref<UndoButton> self = this;
        // Only x is animated; y is read afresh at each step. The transform is named as target so
        // that Tweens::Kill(transform) in Back also stops this hand-made tween.
        Tweens::To([self] { return self ? self->WorldPosition().x : 0.0f; },
                   [self](float x) {
                       if (self) self->SetWorldPosition({x, self->WorldPosition().y});
                   },
                   endX, MOVE_SECONDS)
            .SetTarget(transform);
    } else {
        Tweens::MoveX(transform, endX, MOVE_SECONDS);
    }
    // The target scale is absolute: the button ends at 2 on each axis, whatever its starting
    // scale.
    Tweens::Scale(transform, Vector3{GROWN_SCALE, GROWN_SCALE, GROWN_SCALE}, MOVE_SECONDS);
}

void UndoButton::FlashOnce() {
    if (!whiteImage) return;
    // Two yoyo loops of 0.1 seconds fade the overlay in and out again, so a flash takes 0.2
    // seconds of each one-second interval.
    engine::ui::FadeTo(whiteImage.Get(), 1, FLASH_SECONDS)
        .SetLoops(2, engine::LoopType::Yoyo)
        .SetEase(flickEase);
}

// Tweens are killed under each target they were started with, before the pose is written, so none
// can overwrite it afterwards.
void UndoButton::Back() {
    Tweens::Kill(transform);
    Tweens::Kill(gameObject);
    SetWorldPosition(initialPosition);
    transform->SetLocalScale(initialScale);
    if (!whiteImage) return;
    Tweens::Kill(whiteImage->transform);
    Tweens::Kill(whiteImage->gameObject);
    // A flash half way through would otherwise leave the overlay lit.
    Tweens::Kill(whiteImage.Get());
    whiteImage->color.a = 0;
}

// The press only calms the control: undoing moves on the board is not bound to it.
void UndoButton::OnPressed() {
    if (Sound_Manager::instance) Sound_Manager::instance->BT_CLICK_Sound();
    Back();
}

}  // namespace trailtown
