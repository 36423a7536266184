/*
 * Turns pointer presses, drags and releases into calls on the trail being drawn. Spawn events fill
 * cars and obstacles; a press then sets activeCar or activeObstacle from a ray cast, and while the
 * button is held each frame's cast is passed to that object's trail according to the tag it hits.
 * A release ends the trail, clears the selection and, if every trail is drawn, sends the crowds
 * off. From then on flag stops Update at its first line.
 */
#include "game/input/MouseController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "game/board/LevelManager.h"
#include "game/core/GameTypes.h"
#include "game/crowd/Crowd.h"
#include "game/flow/GameController.h"
#include "game/obstacles/ObstacleController.h"
#include "game/trail/Trail.h"

namespace trailtown {

using engine::Input;
using engine::Log;

void MouseController::Awake() {
    if (!instance) instance = this;
}

void MouseController::OnEnable() {
    LevelManager::OnCrowdSpawned.Add(this, &MouseController::HandleCrowdSpawned);
    LevelManager::OnObstacleGet.Add(this, &MouseController::GetObstace);
}

void MouseController::OnDisable() {
    LevelManager::OnCrowdSpawned.Remove(this, &MouseController::HandleCrowdSpawned);
    LevelManager::OnObstacleGet.Remove(this, &MouseController::GetObstace);
}

void MouseController::HandleCrowdSpawned() {
    if (!LevelManager::Instance) return;
    cars.clear();
    // Entries stay in spawn order, with a null kept for an object without a Crowd; the later loops
    // step over it.
    for (auto& go : LevelManager::Instance->spawnCrowd)
        cars.push_back(go ? go->GetComponent<Crowd>() : nullptr);
}

void MouseController::GetObstace(engine::GameObject* Bulldozer) {
    if (!LevelManager::Instance || !Bulldozer) return;
    obstacles = Bulldozer->GetComponent<ObstacleController>();
    if (obstacles)
        Log::Info(obstacles->gameObject->name);
    else
        Log::Error("Bulldozer '" + Bulldozer->name + "' has no ObstacleController");
}

bool MouseController::Cast() {
    // Cleared first, so without a camera no collider from an earlier cast is left for HitTagged to
    // match.
    hit = {};
    if (!cam) return false;
    ray = cam->ScreenPointToRay(Input::MousePosition());
    // Parkings, paint points and bridge buttons are triggers, and they are what the drag looks for.
    return engine::Physics::Raycast(ray, hit, RayLimit, engine::QueryTriggerInteraction::Collide);
}

bool MouseController::HitTagged(const char* tag) const {
    return hit.collider && hit.collider->gameObject->CompareTag(tag);
}

void MouseController::Update() {
    if (flag) return;
    if (Input::GetMouseButtonDown(0)) {
        GameController* game = GameController::instance.Get();
        if (game && game->Instruction.size() > 1 && game->Instruction[1])
            game->Instruction[1]->SetActive(false);
        if (Cast()) {
            if (HitTagged(tags::CAR)) {
                // The collider may sit on a child, so the Crowd is looked for upwards from the
                // object hit.
                Crowd* crowd =
                    hit.transform ? hit.transform->gameObject->GetComponentInParent<Crowd>() : nullptr;
                if (crowd) {
                    crowd->Interacted(hit.point);
                    activeCar = crowd;
                    // Ends the press frame, so a crowd's first drag sample comes a frame later.
                    return;
                }
            } else if (HitTagged(tags::BULLDOZER)) {
                auto* dozer = hit.transform
                                  ? hit.transform->gameObject->GetComponentInParent<ObstacleController>()
                                  : nullptr;
                if (dozer) {
                    dozer->Interacted(hit.point);
                    activeObstacle = dozer;
                }
            }
        }
    } else if (Input::GetMouseButtonUp(0)) {
        Release();
    }
    if (Input::GetMouseButton(0) && activeObstacle) DragObstacle();
    if (Input::GetMouseButton(0) && activeCar) DragCrowd();
}

void MouseController::Release() {
    bool ended = false;
    if (activeCar) {
        // The trail ends under the pointer's position at release, so a fresh cast is taken.
        Cast();
        if (Trail* t = activeCar->GetTrail()) t->End(hit.point, "Crowd");
        activeCar.Reset();
        ended = true;
    } else if (activeObstacle) {
        Cast();
        if (Trail* t = activeObstacle->GetTrail()) t->End(hit.point, "Bulldozer");
        activeObstacle.Reset();
        ended = true;
    }
    // Only a release that ended a drawing can set things off; a click on empty ground does not.
    if (ended && AllTrailsDrawn()) MoveAllCars();
}

void MouseController::DragObstacle() {
    Trail* t = activeObstacle->GetTrail();
    if (!t || !Cast()) return;
    if (HitTagged(tags::PLANE)) {
        t->Modify(hit.point);
        return;
    }
    if (HitTagged(tags::BASE)) t->BaseCollide(hit.point);
}

void MouseController::DragCrowd() {
    Trail* t = activeCar->GetTrail();
    if (!t || !Cast()) return;
    engine::GameObject* over = hit.collider->gameObject;
    // Special targets are tried first and take the whole frame; BaseCollide and Modify run only
    // when none of them is hit.
    if (HitTagged(tags::PARKING)) {
        t->ParkingReached(hit.point, over);
    } else if (HitTagged(tags::PAINT)) {
        t->PaintPoint(hit.point, over);
    } else if (HitTagged(tags::TILE_BTN)) {
        t->TileSpawn(over);
    } else {
        if (HitTagged(tags::BASE)) t->BaseCollide(hit.point);
        if (HitTagged(tags::PLANE)) t->Modify(hit.point);
    }
}

bool MouseController::AllTrailsDrawn() const {
    // A spawned object without its Crowd has no trail to wait for.
    for (const auto& crowd : cars) {
        if (!crowd) continue;
        const Trail* t = crowd->GetTrail();
        if (!t || !(t->IsParkingFound() || t->IsPaint())) return false;
    }
    return true;
}

void MouseController::MoveAllCars() {
    for (auto& crowd : cars) {
        if (!crowd) continue;
        Trail* t = crowd->GetTrail();
        if (!t || !(t->IsParkingFound() && t->IsPaint())) continue;
        // With a bulldozer on the level, no crowd leaves until the bulldozer's trail is finished.
        if (obstacles) {
            Trail* dozerTrail = obstacles->GetTrail();
            if (!dozerTrail || !dozerTrail->IsSplineEnded()) continue;
            dozerTrail->moveObstacle();
        }
        t->Move();
        // Set only after a trail has been told to move; if every crowd was passed over, the player
        // can still draw.
        flag = true;
    }
}

}  // namespace trailtown
