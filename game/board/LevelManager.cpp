/*
 * Spawns a level's crowds and cars from the layouts stored under its index. A generated level's
 * board is built first, because that fills in the layouts the two spawn steps read. Each step
 * pairs templates with position markers by list index, copies the template at the marker's pose,
 * hides the marker, records the copy and then raises its event once for the whole group. Crowds
 * come before cars, and the route preview comes last because it reads the finished list of cars.
 */
#include "game/board/LevelManager.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "game/board/LevelBoard.h"
#include "game/cars/Car_Manager.h"
#include "game/cars/Car_pathManager.h"
#include "game/cars/RoutePreview.h"
#include "game/crowd/Crowd.h"

namespace trailtown {

using engine::GameObject;
using engine::Log;
using engine::Ref;

// The first manager to claim stays the instance. Both Awake and Start call this, so a later call
// changes nothing unless the place is empty.
void LevelManager::ClaimInstance() {
    if (!Instance) Instance = this;
}

void LevelManager::Awake() {
    ClaimInstance();
}

void LevelManager::Start() {
    ClaimInstance();
}

void LevelManager::SpawnLevel(int levelID) {
    // A generated level's board is made now, when its number is known.
    LevelBoard* generated = LevelBoard::GeneratedSlot();
    // An empty position list is the sign that this level has no layout yet, so a level whose
    // layout was already filled in is not built again. The range tests must come before the list
    // is indexed.
    if (generated && generated->gameObject->ActiveInHierarchy() && levelID >= 0 &&
        levelID < static_cast<int>(_crowdManager.size()) && _crowdManager[levelID].CROWD_POSITION.empty())
        generated->BuildGenerated(levelID);
    Spawn_Crowd(levelID);
    Spawn_Car(levelID);
}

void LevelManager::Spawn_Crowd(int level) {
    // A layout list shorter than the level list is a scene mistake; say so instead of reading past it.
    if (level < 0 || level >= static_cast<int>(_crowdManager.size())) {
        Log::Error("No crowd layout for level index " + std::to_string(level));
        return;
    }
    const CROWD_MANAGER& data = _crowdManager[level];
    std::vector<Ref<GameObject>> positions = data.CROWD_POSITION;
    std::vector<Ref<GameObject>> templates = data.CROWD_PREFAB;
    std::vector<Ref<GameObject>> targets = data.TARGET_POINT;
    // Leaving here also skips both events below, so a bulldozer in such a layout is not announced.
    if (templates.empty() || positions.empty()) {
        Log::Info("Crowd Position and prefabs not found");
        return;
    }
    Ref<GameObject> parent = data.SpownOBJ;
    Ref<GameObject> bulldozer = data.Bulldozer;
    // The templates set the count and the positions limit it: three templates with two positions
    // give two crowds and a warning.
    for (std::size_t i = 0; i < templates.size(); ++i) {
        if (i >= positions.size()) {
            Log::Warning("Not enough positions for car spawning.");
            break;
        }
        GameObject* marker = positions[i].Get();
        GameObject* original = templates[i].Get();
        if (!marker || !original) {
            Log::Error("Crowd " + std::to_string(i) + " of level index " + std::to_string(level) +
                       " has no " + (marker ? "template" : "position") + "; skipped");
            // A skipped entry leaves no gap in spawnCrowd, so its indices can differ from the
            // layout's. If entry 1 of three is skipped, entry 2 becomes the second crowd recorded,
            // yet it still gets targets[2] as its parking.
            continue;
        }
        GameObject* crowdObject =
            engine::Instantiate(*original, marker->transform->GetPosition(), marker->transform->GetRotation(),
                                parent ? parent->transform : nullptr);
        if (Crowd* crowd = crowdObject->GetComponent<Crowd>()) {
            crowd->plane = data.MainBase;
            crowd->camera = camera;
            // A crowd without a parking entry is still spawned and recorded; only its link stays
            // unset by this loop.
            if (i < targets.size())
                crowd->linkedParking = targets[i];
            else
                Log::Error("Crowd " + std::to_string(i) + " of level index " + std::to_string(level) +
                           " has no parking in TARGET_POINT");
        } else {
            Log::Warning("Crowd component not found");
        }
        marker->SetActive(false);
        spawnCrowd.push_back(crowdObject);
    }
    // Raised after the loop, so listeners find all the crowds in the list, and before the
    // bulldozer is announced.
    OnCrowdSpawned.Invoke();
    if (bulldozer) OnObstacleGet.Invoke(bulldozer.Get());
}

void LevelManager::Spawn_Car(int level) {
    if (level < 0 || level >= static_cast<int>(_carManager.size())) {
        Log::Info("Car Position and prefabs not found");
        return;
    }
    const CAR_MANAGER& data = _carManager[level];
    std::vector<Ref<GameObject>> positions = data.CAR_POSITION;
    std::vector<Ref<GameObject>> templates = data.CAR_PREFAB;
    // A level without cars is only noted in the log; neither the event nor the route preview
    // follows.
    if (templates.empty() || positions.empty()) {
        Log::Info("Car Position and prefabs not found");
        return;
    }
    Ref<GameObject> parent = data.SpownOBJ;
    for (std::size_t i = 0; i < templates.size(); ++i) {
        if (i >= positions.size()) {
            Log::Warning("Not enough positions for car spawning.");
            break;
        }
        GameObject* marker = positions[i].Get();
        GameObject* original = templates[i].Get();
        if (!marker || !original) {
            Log::Error("Car " + std::to_string(i) + " of level index " + std::to_string(level) + " has no " +
                       (marker ? "template" : "position") + "; skipped");
            continue;
        }
        // The route goes into the template first, so the copy has it from its first moment.
        if (auto* carTemplate = original->GetComponent<Car_Manager>()) {
            auto* path = marker->GetComponent<Car_pathManager>();
            // Written for each car, and cleared when the marker has no path, because templates can
            // be shared. If entries 0 and 1 use the same one, the second would otherwise start
            // with the first one's route.
            carTemplate->Path_Parent_Obj = path ? path->Path_Parent_Obj : engine::Ref<engine::Transform>();
        }
        GameObject* car =
            engine::Instantiate(*original, marker->transform->GetPosition(), marker->transform->GetRotation(),
                                parent ? parent->transform : nullptr);
        // The marker's pose has been read by now, so it can be hidden.
        marker->SetActive(false);
        spawnCar.push_back(car);
    }
    OnCarSpawned.Invoke();
    ShowRoutes();
}

// Uses the wired camera if there is one, else the main camera. When no preview is returned there
// are no faults to log.
void LevelManager::ShowRoutes() {
    const engine::Camera* view = camera ? camera.Get() : engine::Camera::Main();
    if (RoutePreview* preview = RoutePreview::Show(spawnCar, view))
        for (const std::string& fault : preview->Faults())
            Log::Warning("Route preview: " + fault);
}

}  // namespace trailtown
