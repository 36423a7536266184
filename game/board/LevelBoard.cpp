#include "game/board/LevelBoard.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TemplateLibrary.h"
#include "engine/core/World.h"

namespace trailtown {

using engine::Log;

void LevelBoard::Awake() {
    engine::World* world = engine::World::Current();
    if (!world) return;
    const std::string where = "Level board of " + gameObject->name + ": ";
    std::string error;
    engine::TemplateLibrary& library = world->Templates();
    library.ReleaseFolder(BOARD_FOLDER, board);
    engine::GameObject* original = library.Get(board, &error);
    if (!original) {
        Log::Error(where + error);
        return;
    }
    engine::GameObject* copy = world->Instantiate(*original, transform);
    built_ = copy;
    auto* layout = copy->GetComponent<LevelLayout>();
    if (!layout) {
        Log::Error(where + "template '" + board + "' has no LevelLayout; its level spawns nothing");
        return;
    }
    if (!levelManager) {
        Log::Error(where + "no levelManager to hand its layout to");
        return;
    }
    auto& crowds = levelManager->_crowdManager;
    auto& cars = levelManager->_carManager;
    if (levelIndex < 0 || levelIndex >= static_cast<int>(crowds.size()) ||
        levelIndex >= static_cast<int>(cars.size())) {
        Log::Error(where + "level index " + std::to_string(levelIndex) + " is outside the spawner's layouts");
        return;
    }
    crowds[static_cast<std::size_t>(levelIndex)] = layout->crowd;
    cars[static_cast<std::size_t>(levelIndex)] = layout->car;
}

}  // namespace trailtown
