// Turns the single pointer into drawing: a press selects a crowd or the bulldozer, the held pointer
// feeds the ground under it to the active trail, the release ends it, and once every crowd has a
// finished trail everything sets off and input is frozen for the rest of the level.
#pragma once

#include <vector>

#include "engine/camera/Camera.h"
#include "engine/core/Component.h"
#include "engine/core/Reflection.h"
#include "engine/physics/Ray.h"
#include "engine/physics/RaycastHit.h"

namespace trailtown {

class Crowd;
class ObstacleController;

class MouseController : public engine::Component {
public:
    static inline engine::Ref<MouseController> instance;
    // Wiring.
    engine::Ref<engine::Camera> cam;

    // Tunables.
    // Longest ray cast, in world units. The design's 20 cannot reach the far half of a full-size
    // board from a camera that shows all of it, so the scene may set it longer.
    float RayLimit = 20;

    // State: the last cast, what is being drawn, and this level's crowds and bulldozer.
    engine::Ray ray;
    engine::RaycastHit hit;
    bool flag = false;  // set once everything has set off: input stays frozen for the level
    engine::Ref<Crowd> activeCar;
    engine::Ref<ObstacleController> activeObstacle;
    std::vector<engine::Ref<Crowd>> cars;
    engine::Ref<ObstacleController> obstacles;

    // Takes the instance slot if it is free.
    void Awake() override;
    // Listens for the spawner's crowds and bulldozer while enabled.
    void OnEnable() override;
    void OnDisable() override;
    // Each frame: a press picks a crowd or the bulldozer, the held pointer feeds its trail, the release
    // ends the trail and, with every trail drawn, sets everything off.
    void Update() override;

    // After the spawner made the crowds: takes them as the crowds to draw for.
    void HandleCrowdSpawned();
    // After the spawner made a bulldozer: takes it as the level's obstacle.
    void GetObstace(engine::GameObject* Bulldozer);
    // True when every crowd's trail ends on its parking or has its paint.
    bool AllTrailsDrawn() const;
    // Sends every crowd whose trail has its parking and paint (the bulldozer first, once its trail is
    // drawn) and, once one has gone, freezes input.
    void MoveAllCars();

    static void Reflect(engine::Reflector<MouseController>& r) {
        r.Field("RayLimit", &MouseController::RayLimit).Field("cam", &MouseController::cam);
    }

private:
    bool Cast();
    bool HitTagged(const char* tag) const;
    void Release();
    void DragObstacle();
    void DragCrowd();
};

}  // namespace trailtown
