#include "game/cars/Car_Manager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"

namespace trailtown {

void Car_Manager::OnEnable() {
    Default_POS = transform->GetPosition();
    Default_Rot = transform->GetEulerAngles();
    IS_Running = false;
}

void Car_Manager::Start() {
    for (auto& passenger : CrowdsList)
        if (passenger) passenger->SetActive(false);
}

void Car_Manager::Tap_To_Move() {
    if (IS_Running) return;
    IS_Running = true;
    if (!Path_Parent_Obj) {
        engine::Log::Error("Car '" + gameObject->name + "' has no route (Path_Parent_Obj)");
        return;
    }
    std::vector<engine::Vector3> wayPoints;
    for (engine::Transform* child : Path_Parent_Obj->Children())
        wayPoints.push_back(child->GetPosition());
    engine::Tweens::PathMove(transform, wayPoints, Speed_Duration, pathtype, 10)
        .SetSpeedBased(true)
        .SetEase(engine::Ease::Linear)
        .SetLookAt(0.001f);
}

}  // namespace trailtown
