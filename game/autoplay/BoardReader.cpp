/*
 * Takes a snapshot of the running level as a Board: it copies positions, sizes, speeds and routes
 * out of the scene components and keeps handles to some of the objects. ReadBoard drives the other
 * functions, and they share the Board they fill. Crowds come first because they set the plane
 * height that paint points and bridge buttons are placed at, and because cars are matched to them.
 * Something missing is added to the board's problems instead of stopping the read, so a board with
 * problems can still be mostly filled.
 */
#include "game/autoplay/BoardReader.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "game/board/LevelManager.h"
#include "game/board/Obstacle_Manager.h"
#include "game/board/colorPoint_Manager.h"
#include "game/cars/Car_Manager.h"
#include "game/crowd/Crowd.h"
#include "game/flow/GameController.h"
#include "game/input/MouseController.h"
#include "game/obstacles/ObstacleController.h"
#include "game/trail/Trail.h"

namespace trailtown::autoplay {

using engine::Collider;
using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

// Zero along world +z and growing towards +x, the same sense GroundBox uses. A forward of (1, 0,
// 0) gives a quarter turn, about 1.57.
float YawOf(const engine::Quaternion& rotation) {
    Vector3 f = rotation * Vector3::Forward();
    return std::atan2(f.x, f.z);
}

namespace {

// A box shape keeps its turn. Other shapes fall back on their world bounds with yaw 0, so a sphere
// of radius 1 becomes a square with sides of 2.
GroundBox BoxOf(const Collider& c) {
    engine::ColliderShape s = c.WorldShape();
    if (s.type == engine::ColliderShape::Type::Box)
        return BoxAround(s.center, s.halfExtents, YawOf(s.rotation));
    engine::Bounds b = s.WorldBounds();
    return BoxAround(b.center, b.extents, 0);
}

// The order of the children is the order of the way-points. A missing parent gives an empty list,
// which the callers take as no route.
std::vector<Vector3> WayPointsUnder(const engine::Transform* parent) {
    std::vector<Vector3> out;
    if (!parent) return out;
    for (const engine::Transform* child : parent->Children())
        out.push_back(child->GetPosition());
    return out;
}

std::string CarName(const CarInfo& car) {
    return "car " + std::to_string(car.index + 1) + " (" + ColorTypeName(car.color) + ")";
}

void ReadCrowds(Board& board, const LevelManager& level) {
    const auto& spawned = level.spawnCrowd;
    for (std::size_t i = 0; i < spawned.size(); ++i) {
        CrowdInfo info;
        info.index = static_cast<int>(i);
        GameObject* go = spawned[i].Get();
        Crowd* crowd = go ? go->GetComponent<Crowd>() : nullptr;
        // An empty spawn slot and an object without the component are treated alike: reported,
        // then skipped, while the remaining crowds are still read.
        if (!crowd) {
            board.problems.push_back("crowd " + std::to_string(i + 1) + " has no Crowd component");
            continue;
        }
        info.name = go->name;
        info.color = crowd->colorType;
        info.crowd = crowd;
        info.start = crowd->transform->GetPosition();
        info.speed = crowd->speed;
        info.ease = crowd->moveEase;
        // Stands in when there is no box collider; the half sizes then keep the defaults from
        // CrowdInfo.
        info.boxCentre = info.start;
        if (auto* box = go->GetComponent<engine::BoxCollider>()) {
            // The collider's size is a full length in local units, so it is scaled and then
            // halved: a size of 0.9 at scale 2 gives a half size of 0.9.
            Vector3 half = Vector3::Scale(box->size, go->transform->GetLossyScale()) * 0.5f;
            info.half = {std::abs(half.x), std::abs(half.z)};
            info.boxCentre = box->WorldShape().center;
        }
        if (Trail* trail = crowd->GetTrail()) info.spacing = trail->maxSegmentLength;
        // Each crowd that has a plane overwrites the height, so the last one read decides it for
        // the whole board.
        if (crowd->plane) board.planeY = crowd->plane->GetPosition().y;
        info.parkingObject = crowd->linkedParking;
        // Stored before the checks below, because CrowdName looks the colour up in board.crowds.
        board.crowds.push_back(info);
        if (!crowd->GetTrail())
            board.problems.push_back(board.CrowdName(info.index) + " has no trail to draw");
        if (!crowd->linkedParking) board.problems.push_back(board.CrowdName(info.index) + " has no parking");
    }
    // A second pass, since the plane height is settled only once every crowd has been read.
    // Parkings are put at that height whatever their own y is.
    for (CrowdInfo& c : board.crowds)
        if (c.parkingObject) {
            Vector3 p = c.parkingObject->transform->GetPosition();
            c.parking = {p.x, board.planeY, p.z};
        }
}

void ReadPaints(Board& board) {
    for (colorPoint_Manager* point : engine::FindObjectsOfType<colorPoint_Manager>()) {
        // The component alone is not enough: a point without the paint tag is left out and cannot
        // satisfy the colour check below.
        if (!point->gameObject->CompareTag(tags::PAINT)) continue;
        Vector3 p = point->transform->GetPosition();
        board.paints.push_back({point->colorType, {p.x, board.planeY, p.z}, point->gameObject});
    }
    // One paint point serves every crowd of its colour, but a colour with none is reported once
    // for each crowd that needs it.
    for (const CrowdInfo& c : board.crowds) {
        bool found = false;
        for (const PaintInfo& p : board.paints)
            found = found || p.color == c.color;
        if (!found)
            board.problems.push_back("no paint point of colour " + ColorTypeName(c.color) + " for " +
                                     board.CrowdName(c.index));
    }
}

void ReadCars(Board& board, const LevelManager& level) {
    for (std::size_t i = 0; i < level.spawnCar.size(); ++i) {
        GameObject* go = level.spawnCar[i].Get();
        Car_Manager* car = go ? go->GetComponent<Car_Manager>() : nullptr;
        if (!car) {
            board.problems.push_back("car " + std::to_string(i + 1) + " has no Car_Manager");
            continue;
        }
        CarInfo info;
        info.index = static_cast<int>(i);
        info.name = go->name;
        info.color = car->colorType;
        info.start = go->transform->GetPosition();
        info.yaw = YawOf(go->transform->GetRotation());
        if (auto* box = go->GetComponentInChildren<engine::BoxCollider>()) {
            // The box may sit on a child object, so the scale comes from the box's own transform
            // and not from the car's.
            Vector3 half = Vector3::Scale(box->size, box->transform->GetLossyScale()) * 0.5f;
            info.half = {std::abs(half.x), std::abs(half.z)};
            info.boxOffset = Vector3::Scale(box->center, box->transform->GetLossyScale());
        }
        info.route = {WayPointsUnder(car->Path_Parent_Obj.Get()), car->pathtype, car->Speed_Duration};
        // The car is still added without a route, so that it can be matched to its crowd below.
        if (info.route.wayPoints.empty()) board.problems.push_back(CarName(info) + " has no route");
        board.cars.push_back(info);
    }
    // A level without cars is normal. Without this return each crowd would be reported as lacking
    // one.
    if (board.cars.empty()) return;
    for (CrowdInfo& c : board.crowds) {
        Car_Manager* mine = c.crowd ? c.crowd->carManager.Get() : nullptr;
        // car.index is the slot in spawnCar, so it finds the same object again even if an earlier
        // slot was skipped. When two crowds name the same car, both point to it and the car keeps
        // the later crowd.
        for (CarInfo& car : board.cars)
            if (mine && level.spawnCar[static_cast<std::size_t>(car.index)].Get() == mine->gameObject) {
                c.car = car.index;
                car.crowd = c.index;
            }
        if (c.car < 0) board.problems.push_back(board.CrowdName(c.index) + " has no car of its colour");
    }
    // The reverse check: a car that no crowd claimed would never be started.
    for (const CarInfo& car : board.cars)
        if (car.crowd < 0) board.problems.push_back(CarName(car) + " has no crowd to start it");
}

void ReadDozer(Board& board) {
    ObstacleController* dozer =
        MouseController::instance ? MouseController::instance->obstacles.Get() : nullptr;
    // No bulldozer is not a problem; board.dozer simply stays empty.
    if (!dozer) return;
    DozerInfo info;
    info.start = dozer->transform->GetPosition();
    info.speed = dozer->speed;
    info.ease = dozer->moveEase;
    info.boxCentre = info.start;
    if (Collider* c = dozer->collider.Get()) {
        GroundBox box = BoxOf(*c);
        info.half = box.half;
        info.triggerBody = c->isTrigger;
        info.boxCentre = c->WorldShape().center;
    }
    if (Trail* trail = dozer->GetTrail()) info.spacing = trail->maxSegmentLength;
    std::vector<Vector3> route = WayPointsUnder(dozer->Path_Parent_Obj.Get());
    // Unlike a car, a bulldozer may lack a route. It is left unset and nothing is reported.
    if (!route.empty()) info.route = RouteInfo{route, dozer->pathtype, dozer->Speed_Duration};
    if (!dozer->GetTrail()) board.problems.push_back("the bulldozer has no trail to draw");
    board.dozer = info;
}

// Sorts each enabled collider by its object's tag into at most one list. An object with several
// colliders adds a box for each, and a plane collider counts only if it is a trigger, so solid
// ground is passed over.
void ReadColliders(Board& board) {
    for (Collider* c : engine::FindObjectsOfType<Collider>()) {
        if (!c->IsEnabled()) continue;
        const GameObject& go = *c->gameObject;
        if (go.CompareTag(tags::OBSTICLE))
            board.blocks.push_back({BlockKind::Obstacle, BoxOf(*c)});
        else if (go.CompareTag(tags::BOMB))
            board.blocks.push_back({BlockKind::Bomb, BoxOf(*c)});
        else if (go.CompareTag(tags::FINISH))
            board.finishes.push_back(BoxOf(*c));
        else if (go.CompareTag(tags::PLANE) && c->isTrigger)
            board.armZones.push_back(BoxOf(*c));
    }
}

void ReadSwitches(Board& board) {
    for (Obstacle_Manager* m : engine::FindObjectsOfType<Obstacle_Manager>()) {
        // Whatever carries this component without the button tag is only counted as a gate; its
        // position and tiles are not read.
        if (!m->gameObject->CompareTag(tags::TILE_BTN)) {
            ++board.gates;
            continue;
        }
        BridgeInfo bridge;
        bridge.button = m->gameObject;
        Vector3 p = m->transform->GetPosition();
        bridge.buttonCentre = {p.x, board.planeY, p.z};
        // The two lists do not run in step: a tile with three colliders adds one object and three
        // boxes. Empty tile entries are skipped.
        for (const auto& tile : m->Tile) {
            if (!tile) continue;
            bridge.tileObjects.push_back(tile);
            for (Collider* c : tile->GetComponentsInChildren<Collider>(true))
                bridge.tiles.push_back(BoxOf(*c));
        }
        board.bridges.push_back(bridge);
    }
}

}  // namespace

Board ReadBoard() {
    Board board;
    LevelManager* level = LevelManager::Instance.Get();
    GameController* game = GameController::instance.Get();
    if (game) {
        board.levelIndex = game->levelIndexNum;
        board.levelNumber = game->currentLevel;
        const auto& list = game->levelList;
        // The range is checked before the entry, and the entry may itself be null. In either case
        // the name falls back to one such as "level index 12".
        if (board.levelIndex >= 0 && board.levelIndex < static_cast<int>(list.size()) &&
            list[static_cast<std::size_t>(board.levelIndex)])
            board.level = list[static_cast<std::size_t>(board.levelIndex)]->name;
    }
    if (board.level.empty()) board.level = "level index " + std::to_string(board.levelIndex);
    // The level's name and numbers are already filled in here, so a report can still say which
    // level failed to spawn.
    if (!level || level->spawnCrowd.empty()) {
        board.problems.push_back("no crowds were spawned");
        return board;
    }
    // Must run before the readers below: they use its plane height and its list of crowds.
    ReadCrowds(board, *level);
    ReadPaints(board);
    ReadCars(board, *level);
    ReadDozer(board);
    ReadColliders(board);
    ReadSwitches(board);
    return board;
}

}  // namespace trailtown::autoplay
