/*
 * Slides an element along x to right, brings it back to Left and starts over, in an endless loop.
 * Start launches the first sweep from wherever the element stands; after that Sweep and JumpBack
 * launch each other as their tweens complete. Both tweens read and write x through LocalX and
 * SetLocalX.
 */
#include "game/effects/ShineingEffect.h"

#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"

namespace trailtown {

using engine::Tweens;

void ShineingEffect::Reflect(engine::Reflector<ShineingEffect>& r) {
    r.Field("Left", &ShineingEffect::Left)
        .Field("right", &ShineingEffect::right)
        .Field("timer", &ShineingEffect::timer)
        .Field("setdeley", &ShineingEffect::setdeley);
}

float ShineingEffect::LocalX() const {
    // A user-interface element is placed by its anchored position, any other object by its local
    // position.
    if (auto* rect = dynamic_cast<const engine::ui::RectTransform*>(transform))
        return rect->anchoredPosition.x;
    return transform->GetLocalPosition().x;
}

void ShineingEffect::SetLocalX(float x) {
    // Must pick the same coordinate as LocalX, or the tween would start from one value and move
    // another.
    if (auto* rect = dynamic_cast<engine::ui::RectTransform*>(transform)) {
        rect->anchoredPosition.x = x;
        return;
    }
    engine::Vector3 p = transform->GetLocalPosition();
    transform->SetLocalPosition({x, p.y, p.z});
}

void ShineingEffect::Start() {
    Sweep();
}

// Tweens target the transform, so they end with the element; the callbacks check it is still there.
void ShineingEffect::Sweep() {
    // Captured by value as a Ref, because a raw this would dangle if the component went before its
    // transform.
    engine::Ref<ShineingEffect> self = this;
    Tweens::To([self] { return self ? self->LocalX() : 0.0f; },
               [self](float x) {
                   if (self) self->SetLocalX(x);
               },
               right, timer)
        .SetEase(engine::Ease::Linear)
        .SetDelay(setdeley)
        .SetTarget(transform)
        .OnComplete([self] {
            // Chained instead of looped, so each pass reads right, timer and setdeley afresh.
            if (self) self->JumpBack();
        });
}

// Has no delay of its own: the element waits at Left through the setdeley of the next Sweep.
void ShineingEffect::JumpBack() {
    engine::Ref<ShineingEffect> self = this;
    Tweens::To([self] { return self ? self->LocalX() : 0.0f; },
               [self](float x) {
                   if (self) self->SetLocalX(x);
               },
               Left, JUMP_SECONDS)
        .SetTarget(transform)
        .OnComplete([self] {
            if (self) self->Sweep();
        });
}

}  // namespace trailtown
