// A car waiting for the crowd of its colour. Only what the crowds need is here: the colour they pair
// by, the hidden passengers they reveal and the start of the route; finishing and crashing are not
// built yet.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "game/core/GameTypes.h"

namespace trailtown {

class Car_Manager : public engine::Component {
public:
    ColorType colorType = ColorType::Blue;
    engine::Ref<engine::GameObject> Ragdall_Prefab;
    std::vector<engine::Ref<engine::GameObject>> CrowdsList;
    engine::Ref<engine::Transform> Path_Parent_Obj;
    PathType pathtype = PathType::Linear;
    float Speed_Duration = 2;
    engine::Vector3 Default_POS;
    engine::Vector3 Default_Rot;
    bool IS_Running = false;

    void OnEnable() override;
    void Start() override;

    void Tap_To_Move();

    static void Reflect(engine::Reflector<Car_Manager>& r) {
        r.Field("colorType", &Car_Manager::colorType)
            .Field("Ragdall_Prefab", &Car_Manager::Ragdall_Prefab)
            .Field("CrowdsList", &Car_Manager::CrowdsList)
            .Field("Path_Parent_Obj", &Car_Manager::Path_Parent_Obj)
            .Field("pathtype", &Car_Manager::pathtype)
            .Field("Speed_Duration", &Car_Manager::Speed_Duration);
    }
};

}  // namespace trailtown
