/*
 * Animates a coin's pick-up and can undo it. Start records the resting pose, Update turns the coin
 * in a direction chosen by pickedUp, and a crowd's entry starts the bob and shrink tweens, then
 * announces the pick-up. The coin is switched off rather than destroyed, so Back can restore it
 * from the recorded pose.
 */
#include "game/pickups/Coin.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/tween/Tweens.h"
#include "game/core/GameTypes.h"

namespace trailtown {

using engine::Tweens;
using engine::Vector3;

namespace {
constexpr float BOB_HEIGHT = 1.5f;
constexpr float BOB_SECONDS = 0.25f;
// The shrink waits 0.25 seconds, as long as the first rise of the bob, and lasts another 0.25, so
// the coin is gone half a second after the touch.
constexpr float SHRINK_DELAY = 0.25f;
constexpr float SHRINK_SECONDS = 0.25f;
constexpr float PICKED_UP_SPIN_FACTOR = 8;
}  // namespace

void Coin::Reflect(engine::Reflector<Coin>& r) {
    r.Field("rotateSpeed", &Coin::rotateSpeed).Field("particlesPrefab", &Coin::particlesPrefab);
}

void Coin::Start() {
    initialScale = transform->GetLocalScale();
    initialPosition = transform->GetPosition();
}

void Coin::Update() {
    const float dt = engine::Time::DeltaTime();
    const Vector3 at = transform->GetPosition();
    if (pickedUp)
        transform->RotateAround(at, Vector3::Up(), PICKED_UP_SPIN_FACTOR * rotateSpeed * dt);
    else
        transform->RotateAround(at, Vector3::Down(), rotateSpeed * dt);
}

// Every entry counts, even into a coin already on its way out: two crowds through one coin score twice.
void Coin::OnTriggerEnter(engine::Collider& other) {
    if (!other.gameObject || !other.gameObject->CompareTag(tags::CAR)) return;
    pickedUp = true;
    // This loop has no end of its own; within this class only Back kills it.
    Tweens::MoveY(transform, transform->GetPosition().y + BOB_HEIGHT, BOB_SECONDS)
        .SetLoops(-1, engine::LoopType::Yoyo);
    engine::Ref<engine::GameObject> self = gameObject;
    Tweens::Scale(transform, Vector3::Zero(), SHRINK_SECONDS).SetDelay(SHRINK_DELAY).OnComplete([self] {
        if (self) self->SetActive(false);
    });
    if (particlesPrefab)
        engine::Instantiate(*particlesPrefab->gameObject, transform->GetPosition(), engine::Quaternion{});
    PickedUpEvent.Invoke();
}

// The tweens are killed before the pose is restored; otherwise the endless bob would move the coin
// off its place again and a pending shrink could still switch it off.
void Coin::Back() {
    Tweens::Kill(transform);
    Tweens::Kill(gameObject);
    transform->SetLocalScale(initialScale);
    transform->SetPosition(initialPosition);
    pickedUp = false;
    gameObject->SetActive(true);
}

}  // namespace trailtown
