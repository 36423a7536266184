/*
 * Builds a level's board from a template and passes its layouts to the level manager. Fixed boards
 * are built on activation; the generated one only registers itself then and is built later, when
 * the manager asks for an index. Both ways fetch a template from the world's library and meet in
 * the same last step, which copies it under this object and writes its crowd and car layouts into
 * the manager's lists.
 */
#include "game/board/LevelBoard.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneIO.h"
#include "engine/core/TemplateLibrary.h"
#include "engine/core/World.h"
#include "game/daily/DailyBoard.h"
#include "game/daily/DailyRun.h"
#include "game/levelgen/BoardTemplate.h"
#include "game/levelgen/LevelGen.h"

namespace trailtown {

using engine::Log;

LevelBoard* LevelBoard::GeneratedSlot() {
    return generatedSlot_.Get();
}

void LevelBoard::Awake() {
    if (generated) {
        // Which generated level is played is known only when it spawns.
        generatedSlot_ = this;
        return;
    }
    engine::World* world = engine::World::Current();
    if (!world) return;
    std::string error;
    engine::TemplateLibrary& library = world->Templates();
    // Runs before the fetch so that boards built earlier do not pile up in the library.
    library.ReleaseFolder(BOARD_FOLDER, board);
    engine::GameObject* original = library.Get(board, &error);
    if (!original) {
        Log::Error("Level board of " + gameObject->name + ": " + error);
        return;
    }
    BuildFrom(*original, board, levelIndex);
}

bool LevelBoard::BuildGenerated(int index) {
    engine::World* world = engine::World::Current();
    if (!world) return false;
    const int number = index + 1;
    const std::string where = "Level board of " + gameObject->name + ": ";
    // Index and number differ by one: index 0 is level number 1. The generator is asked about the
    // number, the manager's lists use the index.
    if (!levelgen::IsGenerated(number)) {
        Log::Error(where + "level " + std::to_string(number) + " is not a generated level");
        return false;
    }
    // During a daily run the day decides the board, while the number is still used for the check
    // above and the messages.
    const levelgen::GenLevel level =
        daily::Running() ? daily::DailyBoard(*daily::DailyRun::day) : levelgen::Generate(number);
    const std::string name = std::string(BOARD_FOLDER) + "/" + level.name;
    engine::TemplateLibrary& library = world->Templates();
    library.ReleaseFolder(BOARD_FOLDER, name);
    engine::SceneData data = engine::ReadTemplate(levelgen::BoardTemplateJson(level, index), name, library);
    if (!data.ok) {
        Log::Error(where + "generated level " + std::to_string(number) +
                   " could not be built: " + data.error);
        return false;
    }
    engine::GameObject* original = library.Add(name, std::move(data.objects));
    // From here on the template exists, so the object is renamed only for a board that could be
    // made.
    if (!original) return false;
    // Reports and the bot name the level by its object.
    gameObject->name = level.name;
    levelIndex = index;
    BuildFrom(*original, name, index);
    return true;
}

// The caller must have checked that a current world exists; it is used here without a test.
void LevelBoard::BuildFrom(engine::GameObject& original, const std::string& name, int index) {
    engine::World* world = engine::World::Current();
    const std::string where = "Level board of " + gameObject->name + ": ";
    engine::GameObject* copy = world->Instantiate(original, transform);
    // Stored before the checks below, so Built() returns the copy even when its layouts cannot be
    // handed over.
    built_ = copy;
    auto* layout = copy->GetComponent<LevelLayout>();
    if (!layout) {
        Log::Error(where + "template '" + name + "' has no LevelLayout; its level spawns nothing");
        return;
    }
    if (!levelManager) {
        Log::Error(where + "no levelManager to hand its layout to");
        return;
    }
    auto& crowds = levelManager->_crowdManager;
    auto& cars = levelManager->_carManager;
    // Both lists are checked before either is written, so a level does not end up with crowds but
    // no cars layout.
    if (index < 0 || index >= static_cast<int>(crowds.size()) || index >= static_cast<int>(cars.size())) {
        Log::Error(where + "level index " + std::to_string(index) + " is outside the spawner's layouts");
        return;
    }
    crowds[static_cast<std::size_t>(index)] = layout->crowd;
    cars[static_cast<std::size_t>(index)] = layout->car;
}

}  // namespace trailtown
