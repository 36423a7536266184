// A level's board, built from its template the first time its level object is activated, so that a
// scene holding forty levels builds only the one being played. The board's root carries the level's
// layouts (LevelLayout), which the board hands to the spawner under its level index. One level object
// stands for every generated level: its board is made from the level number when that level spawns.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Reflection.h"
#include "game/board/LevelManager.h"
#include "game/board/LevelRecords.h"

namespace trailtown {

// On the root of a board template: the level's crowd and car layouts, referring into the board.
class LevelLayout : public engine::Component {
public:
    CROWD_MANAGER crowd;
    CAR_MANAGER car;

    static void Reflect(engine::Reflector<LevelLayout>& r) {
        r.Field("crowd", &LevelLayout::crowd).Field("car", &LevelLayout::car);
    }
};

class LevelBoard : public engine::Component {
public:
    // Template folder of the boards; only the board last built stays cached.
    static constexpr const char* BOARD_FOLDER = "boards";

    // Wiring.
    engine::Ref<LevelManager> levelManager;

    // Tunables.
    std::string board;  // template name, e.g. "boards/Level01"; loaded only when built
    int levelIndex = 0;
    bool generated = false;  // the board comes from the level generator, for whichever index spawns

    // The generated levels' object once it has been activated, else null.
    static LevelBoard* GeneratedSlot();

    // The level object's first activation: builds the board under it and hands its layout to the
    // spawner at levelIndex.
    void Awake() override;

    // The board built, or null before the first activation or when it could not be built.
    engine::GameObject* Built() const { return built_.Get(); }

    // Builds the generated board of the level at index (0-based; level number index + 1) under this
    // object and hands its layout to the spawner; false, with the reason logged, when it cannot.
    bool BuildGenerated(int index);

    static void Reflect(engine::Reflector<LevelBoard>& r) {
        r.Field("board", &LevelBoard::board)
            .Field("levelIndex", &LevelBoard::levelIndex)
            .Field("generated", &LevelBoard::generated)
            .Field("levelManager", &LevelBoard::levelManager);
    }

private:
    // Puts a copy of the template under this object and hands its layout over at index.
    void BuildFrom(engine::GameObject& original, const std::string& name, int index);

    engine::Ref<engine::GameObject> built_;
    static inline engine::Ref<LevelBoard> generatedSlot_;
};

}  // namespace trailtown
