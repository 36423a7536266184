/*
 * Turns pointer events into a list of ground points and redraws the ribbon from the whole list
 * when points are taken. Init or Init1 has to bind an owner first, since Begin, Continue and their
 * obstacle twins add no starting point without one. During the drag, BaseCollide, ParkingReached
 * and PaintPoint set flags that later calls read to ignore input and that End reads to keep or
 * wipe the path. Move and moveObstacle hand the points to the owner.
 */
#include "game/trail/Trail.h"

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/text/Format.h"
#include "game/board/Obstacle_Manager.h"
#include "game/board/colorPoint_Manager.h"
#include "game/crowd/Crowd.h"
#include "game/flow/GameController.h"
#include "game/obstacles/ObstacleController.h"
#include "game/sound/Sound_Manager.h"
#include "game/trail/FlatRibbon.h"
#include "game/trail/RefusedRibbon.h"
#include "game/trail/TrailRibbon.h"

namespace trailtown {

using engine::Log;
using engine::Vector3;

void Trail::Reflect(engine::Reflector<Trail>& r) {
    r.Field("updateInEditor", &Trail::updateInEditor)
        .Field("maxSegmentLength", &Trail::maxSegmentLength)
        .Field("width", &Trail::width)
        .Field("spacing", &Trail::spacing)
        .Field("tiling", &Trail::tiling)
        .Field("roundCornersCount", &Trail::roundCornersCount)
        .Field("meshR", &Trail::meshR)
        .Field("meshF", &Trail::meshF)
        .Field("particles", &Trail::particles)
        .Field("colorType", &Trail::colorType);
}

void Trail::Awake() {
    // Caps of fewer than two vertices divide by zero; such a template gets the default.
    if (roundCornersCount < 2) {
        Log::Error("Trail '" + gameObject->name + "': roundCornersCount must be at least 2; using 8");
        roundCornersCount = 8;
    }
}

// The flag and the reference are both tested because Back() clears paintPointFound but leaves
// colorPointManager on the last matching paint point.
bool Trail::IsComplete() const {
    return parkingFound && paintPointFound && colorPointManager &&
           colorType == colorPointManager->colorType && !wrongPath;
}

void Trail::Init(Crowd* owner, engine::Ref<engine::Transform> groundPlane,
                 engine::Ref<engine::GameObject> parking) {
    car = owner;
    plane = groundPlane;
    linkedParking = parking;
    StopParticles();
}

void Trail::Init1(ObstacleController* owner, engine::Ref<engine::Transform> groundPlane) {
    obstacle = owner;
    plane = groundPlane;
    StopParticles();
}

void Trail::Back() {
    parkingFound = false;
    splineEnded = false;
    paintPointFound = false;
    pressedPoint = Vector3::Zero();
    points.clear();
    StopParticles();
    if (meshF)
        meshF->sharedMesh = ribbon_ =
            std::make_shared<engine::Mesh>(engine::MeshData{}, engine::MeshUsage::Dynamic);
}

float Trail::PlaneY() const {
    return plane ? plane->GetPosition().y : 0.0f;
}

void Trail::StopParticles() {
    if (particles) particles->Stop();
}

void Trail::StartAt(Vector3 ownerPosition) {
    // Takes x and z from the owner and the height from the ground: an owner at (2, 5, 3) over
    // ground at height 0 starts at (2, 0, 3).
    pressedPoint = {ownerPosition.x, PlaneY(), ownerPosition.z};
    points.push_back(pressedPoint);
    if (particles) particles->Play();
}

void Trail::Begin() {
    Back();
    if (car) StartAt(car->transform->GetPosition());
}

void Trail::Continue() {
    if (car) StartAt(car->transform->GetPosition());
}

void Trail::ObstacleBegin() {
    Back();
    if (obstacle) StartAt(obstacle->transform->GetPosition());
}

void Trail::ObstacleContinue() {
    if (obstacle) StartAt(obstacle->transform->GetPosition());
}

// Despite its name, maxSegmentLength is the least distance between points here. It is measured
// from the last taken point, so small moves add up: with 0.3, pointer positions 0.1 and 0.2 away
// are dropped and one 0.35 away is taken.
void Trail::TakeIfFarEnough(Vector3 hitPoint) {
    Vector3 reference = points.empty() ? pressedPoint : points.back();
    if (Vector3::Distance(reference, hitPoint) >= maxSegmentLength) {
        points.push_back(hitPoint);
        UpdateTrail();
    }
}

void Trail::Modify(Vector3 hitPoint) {
    // The start point counts and the test is >, so at 300 points one more is taken: 301 points, or
    // 300 segments.
    if (parkingFound || static_cast<int>(points.size()) > MaxSegments) return;
    if (particles) particles->transform->SetPosition(hitPoint);
    TakeIfFarEnough(hitPoint);
}

void Trail::ShowRefusal() {
    if (meshF)
        RefusedRibbon::Show(*transform, meshF->sharedMesh, meshR ? meshR->sharedMaterial.get() : nullptr);
}

void Trail::BaseCollide(Vector3 /*hitPoint*/) {
    if (!parkingFound) {
        ShowRefusal();
        Back();
        if (Sound_Manager::instance) Sound_Manager::instance->Vibrate_Call();
        // Set again because Back() has just cleared it. Here it means that drawing is over, not
        // that a parking was reached: Modify, ParkingReached and PaintPoint then ignore the rest
        // of the drag, and the flash does not repeat.
        parkingFound = true;
        wrongPath = true;
    }
    StopParticles();
    Log::Info("Draw only on base");
}

void Trail::ParkingReached(Vector3 hitPoint, engine::GameObject* parking) {
    if (parkingFound) return;
    if (!parking || !linkedParking || parking != linkedParking.Get()) return;
    StopParticles();
    parkingFound = true;
    // These two points skip the spacing test, so the path ends exactly at the bay's position even
    // if that is nearer than maxSegmentLength.
    points.push_back(hitPoint);
    Vector3 bay = parking->transform->GetPosition();
    points.push_back({bay.x, PlaneY(), bay.z});
    UpdateTrail();
}

void Trail::PaintPoint(Vector3 hitPoint, engine::GameObject* paintPoint) {
    if (paintPointFound || parkingFound) return;
    auto* point = paintPoint ? paintPoint->GetComponent<colorPoint_Manager>() : nullptr;
    if (!point) {
        // A "Paint" collider without its colour is a scene mistake; it counts as ground.
        Log::Error("Paint point '" + (paintPoint ? paintPoint->name : std::string("?")) +
                   "' has no colorPoint_Manager");
    } else if (point->colorType == colorType) {
        paintPointFound = true;
        colorPointManager = point;
        Log::Info(engine::Format("Color match with the crowd :: {0}", ColorTypeName(point->colorType)));
    } else {
        Log::Info("Wrong Color Point");
    }
    // Runs for a matching, a wrong and a colourless paint point alike, so the path continues
    // across it.
    TakeIfFarEnough(hitPoint);
}

void Trail::TileSpawn(engine::GameObject* BTN) {
    if (!BTN) return;
    Log::Info("TileBTN " + BTN->name);
    auto* tiles = BTN->GetComponent<Obstacle_Manager>();
    if (!tiles) {
        Log::Error("Bridge button '" + BTN->name + "' has no Obstacle_Manager");
        return;
    }
    StartCoroutine(tiles->BridgeTile());
}

// splineEnded stays true only if nothing is wiped, since Back() clears it. An incomplete "Crowd"
// path is always wiped; a "Bulldozer" path needs no parking or paint point and is wiped only when
// wrongPath is set.
void Trail::End(Vector3 /*hitPoint*/, std::string_view name) {
    splineEnded = true;
    if (IsComplete()) {
        Log::Info("Only One Crowd Moving");
        return;
    }
    if (name == "Crowd") {
        ShowRefusal();
        Back();
        // Back() does not clear this flag, and left true it would keep the next drawing from being
        // complete.
        wrongPath = false;
    } else if (wrongPath && name == "Bulldozer") {
        Back();
        wrongPath = false;
        Log::Info("this is a Bulldozer line");
    }
    StopParticles();
}

void Trail::Move() {
    if (car) car->MoveAlongPoints(points, parkingFound);
    StopParticles();
}

void Trail::moveObstacle() {
    if (obstacle) obstacle->MoveAlongPoints2(points);
    StopParticles();
}

const engine::MeshData* Trail::RibbonData() const {
    return meshF && meshF->sharedMesh ? &meshF->sharedMesh->Data() : nullptr;
}

int Trail::RibbonVertexCount() const {
    const engine::MeshData* data = RibbonData();
    return data ? static_cast<int>(data->VertexCount()) : 0;
}

void Trail::UpdateTrail() {
    // One point gives no direction to draw. Returning here also leaves the hints below untouched
    // after a mere press.
    if (points.size() < 2) return;
    if (GameController::instance)
        for (auto& hint : GameController::instance->Instruction)
            if (hint) hint->SetActive(false);
    const size_t curvePoints = SmoothCurvePointCount(points.size(), CURVE_SUBDIVISIONS);
    if (meshF) {
        // Rebuilt in place while the filter still shows this trail's own ribbon: its arrays and GPU
        // buffers are reused; anything else (a template mesh, a mesh given after a reset) is replaced.
        if (!meshF->sharedMesh || meshF->sharedMesh != ribbon_)
            meshF->sharedMesh = ribbon_ =
                std::make_shared<engine::Mesh>(engine::MeshData{}, engine::MeshUsage::Dynamic);
        BuildFlatRibbon(points, CURVE_SUBDIVISIONS, PlaneY(), width, roundCornersCount, ribbonScratch_,
                        ribbon_->Edit());
    }
    // With spacing and tiling at 1, 41 curve points give 41 * 0.05 = 2.05, so the texture repeats
    // 2 times.
    if (meshR && meshR->sharedMaterial)
        meshR->sharedMaterial->textureScale = {
            1, static_cast<float>(RibbonTextureRepeat(static_cast<int>(curvePoints), spacing, tiling))};
}

}  // namespace trailtown
