// A crowd of figures of one colour on its start marker. The player draws its trail; when every crowd
// has one, it walks it, is repainted at its paint point and either reaches its parking and hands its
// passengers to the car of its colour, or runs into something and falls apart.
#pragma once

#include <vector>

#include "engine/camera/Camera.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Reflection.h"
#include "engine/graphics/ParticleSystem.h"
#include "engine/tween/Ease.h"
#include "game/core/GameTypes.h"

namespace engine {
class BoxCollider;
}

namespace trailtown {

class Car_Manager;
class Crowd_Manager;
class StartMarker;
class Trail;

class Crowd : public engine::Component {
public:
    static inline engine::Event<bool> EndOfTrailEvent;

    float speed = 7;
    float walk_Animspeed = 5;
    engine::Ease moveEase = engine::Ease::Linear;
    engine::Color color = engine::Color::White();
    engine::Ref<engine::GameObject> carStartPrefab;
    engine::Ref<engine::GameObject> trailPrefab;
    engine::Ref<engine::ParticleSystem> CrowdCollideEffect;
    engine::Ref<engine::Camera> camera;
    engine::Ref<engine::Transform> plane;
    engine::Ref<engine::GameObject> linkedParking;
    ColorType colorType = ColorType::Blue;
    std::vector<engine::Ref<Crowd_Manager>> childMan;
    engine::Ref<Car_Manager> carManager;
    engine::Ref<engine::BoxCollider> collider;
    engine::Vector3 initialPosition;
    engine::Quaternion initialRotation;
    engine::Ref<StartMarker> startMarker;
    bool isOnStartPosition = true;
    engine::Ref<Trail> trail;
    State currentState = State::OnStart;
    bool onParking = false;
    engine::Ref<engine::GameObject> Ragdall_Prefab;

    bool IsOnStartPosition() const { return isOnStartPosition; }
    Trail* GetTrail() const;
    bool IsOnParking() const { return onParking; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;

    void HandleCarSpawned();
    void Interacted(engine::Vector3 hitPoint);
    void Back();
    // Copies the points at once: the trail may be redrawn while the crowd walks.
    void MoveAlongPoints(std::vector<engine::Vector3> points, bool parkingFound);
    void animPlay(int number);

    static void Reflect(engine::Reflector<Crowd>& r);

private:
    void Arrive(bool parkingFound);
    // The template's burst, in this crowd's colour.
    void PlayCollideEffect();
    void Fail(bool withEffect, int strength, bool vibrate);
    void StopMoving();
    void SpawnRagdolls(int strength);
    void PlayCameraEffect();
    // Until cars exist a level is won when all its crowds are in; reported once per crowd.
    void ReportArrivalWithoutCar();
    bool reportedArrival_ = false;
};

}  // namespace trailtown
