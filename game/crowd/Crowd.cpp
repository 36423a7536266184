/*
 * Drives one crowd from its start marker along its drawn trail to its car, or to a failed level.
 * Start makes the marker and the trail; later MoveAlongPoints starts a tween whose completion
 * calls Arrive, which announces the end of the walk and has animPlay hide the crowd and send the
 * car. A contact with something harmful goes to Fail instead, which stops the walk and ends the
 * game. currentState ties these together: it decides what a press does and whether the crowd
 * counts as in when a level without cars is won.
 */
#include "game/crowd/Crowd.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/tween/TweenAnimation.h"
#include "engine/tween/Tweens.h"
#include "game/board/LevelManager.h"
#include "game/board/StartMarker.h"
#include "game/board/colorPoint_Manager.h"
#include "game/cars/Car_Manager.h"
#include "game/crowd/Crowd_Manager.h"
#include "game/crowd/RagdollEnabler.h"
#include "game/flow/GameController.h"
#include "game/sound/Sound_Manager.h"
#include "game/trail/Trail.h"

namespace trailtown {

using engine::GameObject;
using engine::Log;
using engine::Vector3;

void Crowd::Reflect(engine::Reflector<Crowd>& r) {
    // Covers the wiring and the tunables; what Awake, Start and HandleCarSpawned fill in at run
    // time is left out.
    r.Field("speed", &Crowd::speed)
        .Field("walk_Animspeed", &Crowd::walk_Animspeed)
        .Field("moveEase", &Crowd::moveEase)
        .Field("color", &Crowd::color)
        .Field("carStartPrefab", &Crowd::carStartPrefab)
        .Field("trailPrefab", &Crowd::trailPrefab)
        .Field("CrowdCollideEffect", &Crowd::CrowdCollideEffect)
        .Field("camera", &Crowd::camera)
        .Field("plane", &Crowd::plane)
        .Field("linkedParking", &Crowd::linkedParking)
        .Field("colorType", &Crowd::colorType)
        .Field("childMan", &Crowd::childMan)
        .Field("Ragdall_Prefab", &Crowd::Ragdall_Prefab);
}

Trail* Crowd::GetTrail() const {
    return trail.Get();
}

void Crowd::Awake() {
    collider = GetComponent<engine::BoxCollider>();
}

// The event is static and outlives this crowd, so OnDisable has to take off what is added here.
void Crowd::OnEnable() {
    LevelManager::OnCarSpawned.Add(this, &Crowd::HandleCarSpawned);
}

void Crowd::OnDisable() {
    LevelManager::OnCarSpawned.Remove(this, &Crowd::HandleCarSpawned);
}

void Crowd::Start() {
    // Kept because MoveAlongPoints puts the crowd back here before a walk.
    initialPosition = transform->GetPosition();
    initialRotation = transform->GetRotation();
    if (carStartPrefab) {
        GameObject* marker = engine::Instantiate(*carStartPrefab, initialPosition, engine::Quaternion{});
        marker->transform->Rotate(Vector3{90, 0, 0});
        startMarker = marker->GetComponent<StartMarker>();
        if (startMarker)
            startMarker->Init(this, color);
        else
            Log::Error("Crowd '" + gameObject->name + "': start marker template has no StartMarker");
    } else {
        Log::Error("Crowd '" + gameObject->name + "' has no carStartPrefab");
    }
    if (trailPrefab) {
        // Made just above the world origin, not at the crowd. If this fails, trail stays null and
        // Interacted ignores presses.
        GameObject* made = engine::Instantiate(*trailPrefab, {0, 0.17f, 0}, engine::Quaternion{});
        trail = made->GetComponent<Trail>();
        if (trail)
            trail->Init(this, plane, linkedParking);
        else
            Log::Error("Crowd '" + gameObject->name + "': trail template has no Trail");
    } else {
        Log::Error("Crowd '" + gameObject->name + "' has no trailPrefab; it cannot be drawn");
    }
}

void Crowd::HandleCarSpawned() {
    if (!LevelManager::Instance) return;
    for (auto& car : LevelManager::Instance->spawnCar) {
        auto* manager = car ? car->GetComponent<Car_Manager>() : nullptr;
        // If several cars share the colour, the last in the list is kept; if none does, carManager
        // stays as it was.
        if (manager && manager->colorType == colorType) carManager = manager;
    }
}

void Crowd::Interacted(Vector3 /*hitPoint*/) {
    if (!trail) return;
    switch (currentState) {
        case State::OnStart:
            trail->Begin();
            break;
        case State::Moving:
            Back();
            break;
        case State::OnEnd:
            trail->Continue();
            break;
    }
}

void Crowd::Back() {
    Log::Info("Crowds are back on place from Crows class");
}

void Crowd::StopMoving() {
    // Tweens are killed by target, and the walk runs on the transform, so killing those of the
    // object alone would not stop it.
    engine::Tweens::Kill(transform);
    engine::Tweens::Kill(gameObject);
}

void Crowd::MoveAlongPoints(std::vector<Vector3> points, bool parkingFound) {
    // Must come before the path is built, since front() and back() on an empty vector are
    // undefined.
    if (points.empty()) {
        Log::Error("Crowd '" + gameObject->name + "' was given an empty trail to walk");
        return;
    }
    const std::size_t n = points.size();
    currentState = State::Moving;
    StopMoving();
    // A walk starts from the marker even if the last one ended elsewhere. This also sets the
    // height, which the whole path keeps whatever the y of the trail's points.
    transform->SetPosition(initialPosition);
    isOnStartPosition = false;
    float y = transform->GetPosition().y;
    std::vector<Vector3> path;
    path.reserve(n + 2);
    // The first and last points are doubled: a trail of A, B, C becomes A, A, B, C, C, hence the n
    // + 2 reserved.
    path.push_back({points.front().x, y, points.front().z});
    for (const Vector3& p : points) {
        path.push_back({p.x, y, p.z});
        if (Sound_Manager::instance) Sound_Manager::instance->Walk_Sound();
    }
    path.push_back({points.back().x, y, points.back().z});
    animPlay(1);
    engine::Ref<Crowd> self = this;
    // The duration follows the number of points, not the distance: 14 points at speed 7 take 2
    // seconds. Trail points spaced differently would change the walking pace.
    engine::Tweens::SplineMove(transform, path, static_cast<float>(n) / speed, true)
        .SetEase(moveEase)
        .OnComplete([self, parkingFound] {
            if (self) self->Arrive(parkingFound);
        });
}

void Crowd::Arrive(bool parkingFound) {
    // State and onParking are set before the event, so its listeners read the finished values. The
    // event is shared by all crowds and passes on only whether parking was found, not which crowd
    // arrived.
    currentState = State::OnEnd;
    onParking = parkingFound;
    EndOfTrailEvent.Invoke(parkingFound);
    if (Sound_Manager::instance) Sound_Manager::instance->Stop_Walking_Sound();
    // Comes last because it deactivates this object.
    animPlay(2);
}

void Crowd::animPlay(int number) {
    for (auto& figure : childMan) {
        if (number == 1) {
            if (figure) figure->WalkAnim(walk_Animspeed);
        } else if (number == 2) {
            // Has to precede ReportArrivalWithoutCar, which counts a crowd as in only when its
            // object is inactive.
            gameObject->SetActive(false);
            GameController* game = GameController::instance.Get();
            if (!game) {
                Log::Info("GameController instance is null");
            } else if (game->IsGameOver) {
                Log::Info("GameOver car is not moving ");
            } else if (carManager) {
                // The passengers are shown before the car is told to go, so they are aboard when
                // it sets off.
                for (auto& passenger : carManager->CrowdsList)
                    if (passenger) passenger->SetActive(true);
                carManager->Tap_To_Move();
            } else {
                ReportArrivalWithoutCar();
            }
        }
    }
}

void Crowd::ReportArrivalWithoutCar() {
    // animPlay(2) gets here once for each entry of childMan; the flag lets the first call through
    // and stops repeated warnings and wins.
    if (reportedArrival_) return;
    reportedArrival_ = true;
    Log::Warning("Crowd '" + gameObject->name + "' has no car of its colour");
    LevelManager* level = LevelManager::Instance.Get();
    GameController* game = GameController::instance.Get();
    // In a level that has cars, a missing colour match ends with the warning above and no win.
    if (!level || !game || !level->spawnCar.empty()) return;
    for (auto& crowd : level->spawnCrowd) {
        Crowd* other = crowd ? crowd->GetComponent<Crowd>() : nullptr;
        // One crowd still waiting, walking or visible holds the win back, so the last to arrive
        // reports it. Entries without a Crowd do not count.
        if (other && !(other->currentState == State::OnEnd && !other->gameObject->ActiveSelf())) return;
    }
    game->GameWinPanel();
}

void Crowd::SpawnRagdolls(int strength) {
    for (auto& figure : childMan) {
        if (!Ragdall_Prefab || !figure) continue;
        // The figure is hidden and its doll takes over at the same position and rotation.
        figure->gameObject->SetActive(false);
        GameObject* doll = engine::Instantiate(*Ragdall_Prefab, figure->transform->GetPosition(),
                                               figure->transform->GetRotation());
        if (auto* enabler = doll->GetComponent<RagdollEnabler>())
            enabler->EnableRagdoll(strength);
        else
            Log::Error("Ragdoll template has no RagdollEnabler");
    }
}

void Crowd::PlayCameraEffect() {
    if (!camera) return;
    if (auto* shake = camera->gameObject->GetComponent<engine::TweenAnimation>()) shake->Play();
}

void Crowd::PlayCollideEffect() {
    if (!CrowdCollideEffect) return;
    GameObject* effect = engine::Instantiate(*CrowdCollideEffect->gameObject, transform->GetPosition(),
                                             transform->GetRotation());
    if (auto* burst = effect->GetComponent<engine::ParticleSystem>()) {
        burst->startColor = color;
        // The same colour at zero alpha, so particles fade out without shifting in hue.
        burst->endColor = engine::Color(color.r, color.g, color.b, 0);
        burst->Play();
    }
}

void Crowd::Fail(bool withEffect, int strength, bool vibrate) {
    // Stopped first, so the effect and the ragdolls appear where the crowd was hit.
    StopMoving();
    if (withEffect) PlayCollideEffect();
    // Switched off so that further contacts, such as with the ragdolls made next, do not fail the
    // crowd again.
    if (collider) collider->SetEnabled(false);
    SpawnRagdolls(strength);
    PlayCameraEffect();
    if (vibrate && Sound_Manager::instance) Sound_Manager::instance->Vibrate_Call();
    if (GameController::instance)
        GameController::instance->GameOverPanel();
    else
        Log::Info("GameController instance is null");
}

// An object has one tag, so at most one group below acts on a contact.
void Crowd::OnTriggerEnter(engine::Collider& other) {
    const GameObject& go = *other.gameObject;
    if (go.CompareTag(tags::CAR)) {
        isOnStartPosition = false;
        Fail(true, 1, true);
    }
    if (go.CompareTag(tags::PAINT)) {
        auto* point = go.GetComponent<colorPoint_Manager>();
        if (!point) {
            Log::Info("Color Manager is null");
        } else if (point->colorType == colorType) {
            if (Sound_Manager::instance) Sound_Manager::instance->Color_Fill_Sound();
            point->Splash();
            for (auto& figure : childMan)
                if (figure) figure->ColorManager(static_cast<int>(colorType));
        } else {
            Log::Info("Wrong Color Painting Point");
        }
    }
    if (go.CompareTag(tags::OBSTICLE) || go.CompareTag(tags::BULLDOZER)) Fail(true, 1, true);
    // A bomb throws the ragdolls with strength 2 instead of 1 and leaves out this crowd's own
    // burst and the vibration.
    if (go.CompareTag(tags::BOMB)) Fail(false, 2, false);
}

}  // namespace trailtown
