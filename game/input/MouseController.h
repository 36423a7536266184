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
    // Longest ray cast, in world units. The design's 20 cannot reach the far half of a full-size
    // board from a camera that shows all of it, so the scene may set it longer.
    float RayLimit = 20;

    engine::Ref<engine::Camera> cam;
    engine::Ray ray;
    engine::RaycastHit hit;
    bool flag = false;
    engine::Ref<Crowd> activeCar;
    engine::Ref<ObstacleController> activeObstacle;
    std::vector<engine::Ref<Crowd>> cars;
    engine::Ref<ObstacleController> obstacles;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    void HandleCrowdSpawned();
    void GetObstace(engine::GameObject* Bulldozer);
    bool AllTrailsDrawn() const;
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
