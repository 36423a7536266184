/*
 * Pulses the disc under a crowd with tweens and keeps the marker's collider enabled only while it
 * is active. Awake has to run before Init, which can only switch off a collider already found.
 * Activate fades the disc out, then a delayed call starts the endless scale and blink loops, which
 * run until Deactivate kills them.
 */
#include "game/board/StartMarker.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "game/crowd/Crowd.h"

namespace trailtown {

using engine::Tweens;
using engine::Vector3;

namespace {
constexpr float PULSE_DURATION = 0.5f;
constexpr float PULSE_DELAY = 0.75f;
}  // namespace

void StartMarker::Awake() {
    collider = GetComponent<engine::Collider>();
}

void StartMarker::Init(Crowd* crowd, engine::Color color) {
    car = crowd;
    if (image) image->GetMaterial().color = color;
    if (collider) collider->SetEnabled(false);
}

engine::Tween StartMarker::Fade(float alpha, float duration) {
    engine::Ref<engine::MeshRenderer> target = image;
    // Both lambdas hold a Ref and test it, so a renderer destroyed in mid-fade is left alone. The
    // image itself must be set when this is called.
    return Tweens::To([target] { return target ? target->GetMaterial().color.a : 0.0f; },
                      [target](float a) {
                          if (target) target->GetMaterial().color.a = a;
                      },
                      alpha, duration)
        .SetTarget(image->gameObject);
}

void StartMarker::Activate() {
    if (!image) return;
    // Deactivate also disables the collider, so it has to come before the line that enables it.
    if (ImageTweening()) Deactivate();
    if (collider) collider->SetEnabled(true);
    image->transform->SetLocalScale(Vector3::Zero());
    imageTweens_[0] = Fade(0, PULSE_DURATION);
    engine::Ref<StartMarker> self = this;
    // The delay of 0.75 outlasts the fade of 0.5, so the blink does not fight it over the alpha.
    Tweens::DelayedCall(PULSE_DELAY, [self] {
        if (!self || !self->image) return;
        engine::MeshRenderer& img = *self->image;
        img.gameObject->SetActive(true);
        self->imageTweens_[1] = Tweens::Scale(img.transform, Vector3::One() * 3.0f, PULSE_DURATION)
                                    .SetEase(self->scaleEase)
                                    .SetLoops(-1, engine::LoopType::Restart);
        // Half the duration each way makes one blink, there and back, last as long as one scale
        // loop.
        self->imageTweens_[2] = self->Fade(1, PULSE_DURATION * 0.5f).SetLoops(-1, engine::LoopType::Yoyo);
    }).SetTarget(gameObject);
}

bool StartMarker::ImageTweening() const {
    for (const engine::Tween& t : imageTweens_)
        if (t.IsActive()) return true;
    return false;
}

void StartMarker::Deactivate() {
    Tweens::Kill(gameObject);
    Tweens::Kill(transform);
    if (image) {
        Tweens::Kill(image->gameObject);
        Tweens::Kill(image->transform);
    }
    if (collider) collider->SetEnabled(false);
    if (image) image->gameObject->SetActive(false);
}

}  // namespace trailtown
