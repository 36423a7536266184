/*
 * Drives a car along its route once and settles how the run ends. Tap_To_Move starts a path tween,
 * and from then on trigger contacts decide: a finish raises the game's WinCounter and hides the
 * car, while another vehicle leads through MeetVehicle to Add_explosion_Force and the game-over
 * panel. The crashed_ flag ties the two outcomes together, since a car that has crashed no longer
 * counts at a finish.
 */
#include "game/cars/Car_Manager.h"

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/tween/TweenAnimation.h"
#include "engine/tween/Tweens.h"
#include "game/crowd/RagdollEnabler.h"
#include "game/flow/GameController.h"
#include "game/sound/Sound_Manager.h"

namespace trailtown {

using engine::GameObject;
using engine::Log;
using engine::Vector3;

namespace {

// Tweens can be bound to a node's transform, as the route is, or to its object, so both are
// paused.
void PauseTweensOf(engine::Component& node) {
    engine::Tweens::Pause(node.transform);
    engine::Tweens::Pause(node.gameObject);
}

void LeaveTriggerMode(GameObject& go) {
    // A trigger only reports overlaps; with the flag off the box collides as a solid body.
    if (auto* box = go.GetComponent<engine::BoxCollider>()) box->isTrigger = false;
}

}  // namespace

void Car_Manager::OnEnable() {
    Default_POS = transform->GetPosition();
    Default_Rot = transform->GetEulerAngles();
    // Enabling the car again lets it be started again, but crashed_ keeps its value.
    IS_Running = false;
}

void Car_Manager::Start() {
    for (auto& passenger : CrowdsList)
        if (passenger) passenger->SetActive(false);
}

void Car_Manager::Tap_To_Move() {
    if (IS_Running) return;
    // Set before the route is checked, so a car without a route honks once and ignores further
    // calls.
    IS_Running = true;
    if (Sound_Manager::instance) Sound_Manager::instance->Horn_Sound();
    if (!Path_Parent_Obj) {
        Log::Error("Car '" + gameObject->name + "' has no route (Path_Parent_Obj); it stays where it is");
        return;
    }
    std::vector<Vector3> wayPoints;
    // The order of the children is the order in which the way-points are driven.
    for (engine::Transform* child : Path_Parent_Obj->Children())
        wayPoints.push_back(child->GetPosition());
    if (wayPoints.empty()) Log::Error("Car '" + gameObject->name + "' has a route without way-points");
    // The negated comparison below also catches NaN, which fails every ordering test; isfinite
    // adds infinity.
    float speed = Speed_Duration;
    // A speed of zero or less would finish the route at once, as if the car had teleported.
    if (!(speed > 0) || !std::isfinite(speed)) {
        Log::Error("Car '" + gameObject->name + "' has Speed_Duration " + std::to_string(Speed_Duration) +
                   "; it must be above 0, driving at " + std::to_string(DEFAULT_SPEED) + " instead");
        speed = DEFAULT_SPEED;
    }
    // Speed-based means the value is units per second, not a duration: a route of 10 units at
    // speed 2 takes 5 seconds. The linear ease keeps that speed even along the way.
    engine::Tweens::PathMove(transform, wayPoints, speed, pathtype, PATH_RESOLUTION)
        .SetSpeedBased(true)
        .SetEase(engine::Ease::Linear)
        .SetLookAt(LOOK_AHEAD);
    if (Sound_Manager::instance) Sound_Manager::instance->Car_Move_Sound();
}

void Car_Manager::STOP_TAXI() {
    PauseTweensOf(*this);
}

float Car_Manager::GetRandom_Angle() {
    return engine::Random::Value() > 0.5f ? TORQUE_STEP : -TORQUE_STEP;
}

// Both tests run on every contact; an object has one tag, so at most one acts.
void Car_Manager::OnTriggerEnter(engine::Collider& other) {
    if (other.gameObject->CompareTag(tags::FINISH)) ReachFinish();
    if (other.gameObject->CompareTag(tags::VEHICLE)) MeetVehicle(other);
}

void Car_Manager::ReachFinish() {
    // A wreck pushed across a finish must not win a level that its crash has already lost.
    if (crashed_) return;
    Log::Info("Finish Collider Entr--------");
    GameController* game = GameController::instance.Get();
    // The counter goes up before GameWinPanel is called, so the panel code sees this car included.
    // Without a game controller the car is still hidden.
    if (game) game->WinCounter += 1;
    gameObject->SetActive(false);
    if (!game) return;
    game->GameWinPanel();
    Log::Info(std::to_string(game->WinCounter));
}

// Only this car is blown up here; the other is just stopped and made solid. The blast sits at the
// point of the other's collider nearest to this car's position.
void Car_Manager::MeetVehicle(engine::Collider& other) {
    PauseTweensOf(*this);
    PauseTweensOf(other);
    LeaveTriggerMode(*gameObject);
    LeaveTriggerMode(*other.gameObject);
    Add_explosion_Force(other.ClosestPoint(transform->GetPosition()));
}

void Car_Manager::PlayCameraShake() {
    // Dereferenced without a test, so the caller must have checked that the instance is set.
    GameController& game = *GameController::instance;
    if (!game.camera) return;
    if (auto* shake = game.camera->gameObject->GetComponent<engine::TweenAnimation>()) shake->Play();
}

void Car_Manager::ThrowPassengers() {
    for (auto& passenger : CrowdsList) {
        // Without a ragdoll template the passengers stay as they are instead of vanishing with
        // nothing in their place.
        if (!Ragdall_Prefab || !passenger) continue;
        passenger->SetActive(false);
        GameObject* doll = engine::Instantiate(*Ragdall_Prefab, passenger->transform->GetPosition(),
                                               passenger->transform->GetRotation());
        if (auto* enabler = doll->GetComponent<RagdollEnabler>())
            enabler->EnableRagdoll(2);
        else
            Log::Error("Ragdoll template '" + Ragdall_Prefab->name + "' has no RagdollEnabler");
    }
}

void Car_Manager::Add_explosion_Force(Vector3 point) {
    // Set before anything moves, so a finish the flung car touches later is not counted.
    crashed_ = true;
    if (GameController::instance) {
        PlayCameraShake();
        GameController::instance->Spawn_Bomb_Blast_Effect(point);
    }
    ThrowPassengers();
    // MeetVehicle has already paused these, but this method is public and can be called without
    // it. A route tween still running would keep moving the transform against the forces below.
    PauseTweensOf(*this);
    if (auto* body = GetComponent<engine::Rigidbody>()) {
        body->useGravity = true;
        Log::Info("RB");
        body->AddExplosionForce(EXPLOSION_FORCE, point, EXPLOSION_RADIUS, 0, engine::ForceMode::Force);
        body->AddForceAtPosition(Vector3::Up() * 2, point, engine::ForceMode::Impulse);
        // Drawn one after the other, so the axes come out of the random stream in x, y, z order.
        float x = GetRandom_Angle();
        float y = GetRandom_Angle();
        float z = GetRandom_Angle();
        // Each axis gets its own sign: draws of 0.7, 0.2 and 0.5 give a torque of (10, -10, -10).
        body->AddTorque({x, y, z}, engine::ForceMode::Force);
    } else {
        Log::Error("Car '" + gameObject->name + "' has no Rigidbody; it cannot be thrown");
    }
    // Reached with or without a Rigidbody, so a car that cannot be thrown still ends the level.
    if (GameController::instance) GameController::instance->GameOverPanel();
    Log::Info("Game over");
}

}  // namespace trailtown
