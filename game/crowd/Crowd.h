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

    // Wiring: templates and scene objects set in scene data.
    engine::Ref<engine::GameObject> carStartPrefab;
    engine::Ref<engine::GameObject> trailPrefab;
    engine::Ref<engine::ParticleSystem> CrowdCollideEffect;
    engine::Ref<engine::GameObject> Ragdall_Prefab;
    engine::Ref<engine::Camera> camera;
    engine::Ref<engine::Transform> plane;
    engine::Ref<engine::GameObject> linkedParking;
    std::vector<engine::Ref<Crowd_Manager>> childMan;

    // Tunables.
    float speed = 7;
    float walk_Animspeed = 5;
    engine::Ease moveEase = engine::Ease::Linear;
    engine::Color color = engine::Color::White();
    ColorType colorType = ColorType::Blue;

    // State: what Awake and Start make and find, and where the crowd is.
    engine::Ref<engine::BoxCollider> collider;
    engine::Ref<StartMarker> startMarker;
    engine::Ref<Trail> trail;
    engine::Ref<Car_Manager> carManager;
    engine::Vector3 initialPosition;
    engine::Quaternion initialRotation;
    State currentState = State::OnStart;
    bool isOnStartPosition = true;
    bool onParking = false;

    // Whether it is still on its start, its trail, and whether it parked (the input controller and the
    // sound manager read these).
    bool IsOnStartPosition() const { return isOnStartPosition; }
    Trail* GetTrail() const;
    bool IsOnParking() const { return onParking; }

    // Finds its own collider.
    void Awake() override;
    // Listens for the level's cars being spawned while enabled.
    void OnEnable() override;
    void OnDisable() override;
    // Places its start marker and makes its trail from the templates.
    void Start() override;
    // A car, obstacle, bulldozer or bomb makes it fall apart and fails the level; a paint point of its
    // colour repaints its figures.
    void OnTriggerEnter(engine::Collider& other) override;

    // After the spawner made the cars: takes the car of its colour.
    void HandleCarSpawned();
    // The pointer pressed on it: on its start, a new trail; after its walk, the trail goes on from here.
    void Interacted(engine::Vector3 hitPoint);
    // Only logs; a walking crowd is not called back.
    void Back();
    // Copies the points at once: the trail may be redrawn while the crowd walks.
    // Walks the trail from its start marker; at the end reports EndOfTrailEvent and boards its car.
    void MoveAlongPoints(std::vector<engine::Vector3> points, bool parkingFound);
    // 1: the figures walk; 2: the crowd is in, boards its car and sends it (or reports the win without cars).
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
