// Board objects switched by passing trails and crowds. Only the bridge button is here: dragging a
// trail over it shows its bridge tiles one by one. Pole gates and explosives are not built yet.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Reflection.h"
#include "engine/core/Routine.h"

namespace trailtown {

class Obstacle_Manager : public engine::Component {
public:
    static inline engine::Ref<Obstacle_Manager> instance;

    std::vector<engine::Ref<engine::GameObject>> Tile;

    void Start() override;
    // Safe to start again while tiles are showing: a shown tile is shown again silently.
    engine::Routine BridgeTile();

    static void Reflect(engine::Reflector<Obstacle_Manager>& r) { r.Field("Tile", &Obstacle_Manager::Tile); }
};

}  // namespace trailtown
