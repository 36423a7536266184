/*
 * Restarts the burst on each Play: the child pieces return to the centre at full size, then fly
 * outwards while shrinking to nothing.
 */
#include "game/fx/ParticleEffect.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"

namespace trailtown {

using engine::Vector3;

void ParticleEffect::Awake() {
    if (playOnAwake) Play();
}

void ParticleEffect::Play() {
    playing_ = true;
    ++playCount_;
    if (!gameObject->ActiveSelf()) gameObject->SetActive(true);
    for (engine::Transform* piece : transform->Children()) {
        // Tweens of an earlier burst must go before the reset, or they would pull against the new
        // ones.
        engine::Tweens::Kill(piece);
        piece->SetLocalPosition(Vector3::Zero());
        piece->SetLocalScale(Vector3::One());
        Vector3 away = engine::Random::OnUnitSphere() * spread;
        // Folds the sphere's lower half upwards, so no piece ends below the local origin.
        away.y = away.y < 0 ? -away.y : away.y;
        engine::Tweens::LocalMove(piece, away, duration).SetEase(engine::Ease::OutCubic);
        engine::Tweens::Scale(piece, 0.0f, duration).SetEase(engine::Ease::InQuad);
    }
}

void ParticleEffect::Stop() {
    playing_ = false;
}

}  // namespace trailtown
