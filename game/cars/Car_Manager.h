// A car of one colour on a fixed route. It waits with its passengers hidden until the crowd of its
// colour has parked, then drives the way-points of its spawn position. Reaching a "Finish" counts
// towards the win; meeting another "Vehicle" stops both cars, blows this one up and fails the level.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Reflection.h"
#include "game/core/GameTypes.h"

namespace engine {
class Collider;
}

namespace engine {
class Transform;
}  // namespace engine

namespace trailtown {

class Car_Manager : public engine::Component {
public:
    static constexpr float DEFAULT_SPEED = 2;
    static constexpr float LOOK_AHEAD = 0.001f;
    static constexpr int PATH_RESOLUTION = 10;
    static constexpr float EXPLOSION_FORCE = 50;
    static constexpr float EXPLOSION_RADIUS = 3;
    static constexpr float TORQUE_STEP = 10;

    // Wiring: its passengers, the ragdoll they become, and the route (set by the spawner).
    engine::Ref<engine::GameObject> Ragdall_Prefab;
    std::vector<engine::Ref<engine::GameObject>> CrowdsList;
    engine::Ref<engine::Transform> Path_Parent_Obj;

    // Tunables.
    ColorType colorType = ColorType::Blue;
    PathType pathtype = PathType::Linear;
    float Speed_Duration = DEFAULT_SPEED;  // world units per second

    // State.
    engine::Vector3 Default_POS;
    engine::Vector3 Default_Rot;
    bool IS_Running = false;

    // Notes where it stands and that it is not running.
    void OnEnable() override;
    // Hides its passengers until their crowd has parked.
    void Start() override;
    // A "Finish" counts the car home; another "Vehicle" crashes both.
    void OnTriggerEnter(engine::Collider& other) override;

    // Its crowd has parked: honks and drives its route once, at Speed_Duration units a second.
    void Tap_To_Move();
    // Stops the car where it is.
    void STOP_TAXI();
    // The crash: a blast at point, passengers thrown as ragdolls, the car flung, the level failed.
    void Add_explosion_Force(engine::Vector3 point);
    // +10 or -10, evenly; a draw of exactly 0.5 gives -10.
    static float GetRandom_Angle();

    // Set once the car has crashed; such a car no longer counts at a finish.
    bool HasCrashed() const { return crashed_; }

    static void Reflect(engine::Reflector<Car_Manager>& r) {
        r.Field("colorType", &Car_Manager::colorType)
            .Field("Ragdall_Prefab", &Car_Manager::Ragdall_Prefab)
            .Field("CrowdsList", &Car_Manager::CrowdsList)
            .Field("Path_Parent_Obj", &Car_Manager::Path_Parent_Obj)
            .Field("pathtype", &Car_Manager::pathtype)
            .Field("Speed_Duration", &Car_Manager::Speed_Duration);
    }

private:
    void ReachFinish();
    void MeetVehicle(engine::Collider& other);
    void ThrowPassengers();
    void PlayCameraShake();

    bool crashed_ = false;
};

}  // namespace trailtown
