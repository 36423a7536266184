// Per-level layouts of the board, filled in the scene: where the crowds and cars of a level stand,
// which templates they come from and where they belong.
#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Reflection.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace trailtown {

struct CROWD_MANAGER {
    std::vector<engine::Ref<engine::GameObject>> CROWD_POSITION;
    std::vector<engine::Ref<engine::GameObject>> CROWD_PREFAB;
    std::vector<engine::Ref<engine::GameObject>> TARGET_POINT;
    engine::Ref<engine::GameObject> SpownOBJ;
    engine::Ref<engine::Transform> MainBase;
    engine::Ref<engine::GameObject> Bulldozer;

    static void Reflect(engine::Reflector<CROWD_MANAGER>& r) {
        r.Field("CROWD_POSITION", &CROWD_MANAGER::CROWD_POSITION)
            .Field("CROWD_PREFAB", &CROWD_MANAGER::CROWD_PREFAB)
            .Field("TARGET_POINT", &CROWD_MANAGER::TARGET_POINT)
            .Field("SpownOBJ", &CROWD_MANAGER::SpownOBJ)
            .Field("MainBase", &CROWD_MANAGER::MainBase)
            .Field("Bulldozer", &CROWD_MANAGER::Bulldozer);
    }
};

struct CAR_MANAGER {
    std::vector<engine::Ref<engine::GameObject>> CAR_POSITION;
    std::vector<engine::Ref<engine::GameObject>> CAR_PREFAB;
    engine::Ref<engine::GameObject> SpownOBJ;

    static void Reflect(engine::Reflector<CAR_MANAGER>& r) {
        r.Field("CAR_POSITION", &CAR_MANAGER::CAR_POSITION)
            .Field("CAR_PREFAB", &CAR_MANAGER::CAR_PREFAB)
            .Field("SpownOBJ", &CAR_MANAGER::SpownOBJ);
    }
};

}  // namespace trailtown
