#include "game/board/Obstacle_Manager.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/sound/Sound_Manager.h"

namespace trailtown {

void Obstacle_Manager::Start() {
    if (!instance) instance = this;
}

engine::Routine Obstacle_Manager::BridgeTile() {
    // Copied: the routine runs on the trail and may outlive a change to the list.
    std::vector<engine::Ref<engine::GameObject>> tiles = Tile;
    engine::Log::Info("BridgeTiles: " + std::to_string(tiles.size()));
    for (auto& tile : tiles) {
        if (tile && !tile->ActiveSelf() && Sound_Manager::instance)
            Sound_Manager::instance->Bridge_Create_Sound();
        if (tile) tile->SetActive(true);
        co_await engine::WaitForSeconds{0.1f};
        engine::Log::Info(tile ? tile->name : std::string("null"));
    }
}

}  // namespace trailtown
