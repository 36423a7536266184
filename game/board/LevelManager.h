// The level spawner: turns the hand-laid markers of the current level into live crowds and cars and
// announces them, crowds first so that every crowd is listening when the cars arrive.
#pragma once

#include <vector>

#include "engine/camera/Camera.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Reflection.h"
#include "game/board/LevelRecords.h"

namespace trailtown {

class LevelManager : public engine::Component {
public:
    static inline engine::Ref<LevelManager> Instance;
    static inline engine::Event<> OnCrowdSpawned;
    static inline engine::Event<engine::GameObject*> OnObstacleGet;
    static inline engine::Event<> OnCarSpawned;

    // Wiring: the camera handed to every crowd, and one layout per level (set by each board as it is built).
    engine::Ref<engine::Camera> camera;
    std::vector<CROWD_MANAGER> _crowdManager;
    std::vector<CAR_MANAGER> _carManager;

    // State: what this level spawned.
    std::vector<engine::Ref<engine::GameObject>> spawnCrowd;
    std::vector<engine::Ref<engine::GameObject>> spawnCar;

    // Also claimed at creation: the game controller spawns from its own start, which may come first.
    void Awake() override;
    void Start() override;

    // The game controller's Start: the crowds, then the cars, of the level at levelID.
    void SpawnLevel(int levelID);
    // Copies each crowd template onto its marker, links its parking, ground and camera, hides the
    // marker, then announces the crowds and the bulldozer.
    void Spawn_Crowd(int level);
    // Copies each car template onto its marker with the marker's route, hides the marker, then
    // announces the cars.
    void Spawn_Car(int level);

    static void Reflect(engine::Reflector<LevelManager>& r) {
        r.Field("camera", &LevelManager::camera)
            .Field("_crowdManager", &LevelManager::_crowdManager)
            .Field("spawnCrowd", &LevelManager::spawnCrowd)
            .Field("_carManager", &LevelManager::_carManager)
            .Field("spawnCar", &LevelManager::spawnCar);
    }

private:
    void ClaimInstance();
    // Each car's route, faint on the ground until the crowds set off.
    void ShowRoutes();
};

}  // namespace trailtown
