// On a car's spawn position: the parent whose children are the way-points of the car spawned there.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Reflection.h"

namespace engine {
class Transform;
}  // namespace engine

namespace trailtown {

class Car_pathManager : public engine::Component {
public:
    engine::Ref<engine::Transform> Path_Parent_Obj;

    static void Reflect(engine::Reflector<Car_pathManager>& r) {
        r.Field("Path_Parent_Obj", &Car_pathManager::Path_Parent_Obj);
    }
};

}  // namespace trailtown
