// The path a player draws for one crowd or for the bulldozer: the accepted ground points, the drawing
// rules (spacing, cap, own parking, paint point first, forbidden ground) and the ribbon that shows it.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Reflection.h"
#include "engine/graphics/MeshFilter.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/graphics/ParticleSystem.h"
#include "engine/render/Mesh.h"
#include "game/core/GameTypes.h"
#include "game/trail/FlatRibbon.h"

namespace trailtown {

class Crowd;
class ObstacleController;
class colorPoint_Manager;

class Trail : public engine::Component {
public:
    static constexpr int MaxSegments = 300;
    static constexpr int CURVE_SUBDIVISIONS = 10;  // curve samples per drawn segment

    // Wiring: the template's own parts; the owner, ground and parking come from Init.
    engine::Ref<engine::MeshRenderer> meshR;
    engine::Ref<engine::MeshFilter> meshF;
    engine::Ref<engine::ParticleSystem> particles;
    engine::Ref<Crowd> car;
    engine::Ref<ObstacleController> obstacle;
    engine::Ref<engine::Transform> plane;
    engine::Ref<engine::GameObject> linkedParking;

    // Tunables.
    bool updateInEditor = true;
    float maxSegmentLength = 0.3f;
    float width = 1;
    float spacing = 1;
    float tiling = 1;
    int roundCornersCount = 8;
    ColorType colorType = ColorType::Blue;

    // State: the drawn points and what the drawing has found.
    std::vector<engine::Vector3> points;
    engine::Vector3 pressedPoint;
    engine::Ref<colorPoint_Manager> colorPointManager;
    bool parkingFound = false;
    bool splineEnded = false;
    bool paintPointFound = false;
    bool wrongPath = false;

    // Room for the longest trail up front: drawing never reallocates.
    Trail() { points.reserve(MaxSegments); }

    // What the drawing has found so far; the input controller reads them to decide when all set off.
    bool IsSplineEnded() const { return splineEnded; }
    bool IsParkingFound() const { return parkingFound; }
    bool IsPaint() const { return paintPointFound; }
    bool IsWrongPath() const { return wrongPath; }
    // True when the trail reaches its own parking through a paint point of its colour on allowed ground.
    bool IsComplete() const;

    // Puts a template's unusable corner count back to the default.
    void Awake() override;

    // The crowd's Start: binds the trail to its crowd, the ground and the crowd's own parking.
    void Init(Crowd* owner, engine::Ref<engine::Transform> groundPlane,
              engine::Ref<engine::GameObject> parking);
    // The bulldozer's Start: binds the trail to it and the ground.
    void Init1(ObstacleController* owner, engine::Ref<engine::Transform> groundPlane);
    // Wipes the points, the findings and the ribbon.
    void Back();
    // A press on the crowd: a new trail from the crowd's feet.
    void Begin();
    // A press on a crowd that has walked: adds its feet to the points, which are kept.
    void Continue();
    // The same two for the bulldozer.
    void ObstacleBegin();
    void ObstacleContinue();
    // The held pointer over allowed ground: takes the point once far enough from the last one.
    void Modify(engine::Vector3 hitPoint);
    // The pointer over forbidden ground: the ribbon flashes red and is wiped; the trail is wrong.
    void BaseCollide(engine::Vector3 hitPoint);
    // The pointer on a parking: ends the trail in its bay when it is this crowd's own.
    void ParkingReached(engine::Vector3 hitPoint, engine::GameObject* parking);
    // The pointer on a paint point: notes it when it is this trail's colour, and takes the point.
    void PaintPoint(engine::Vector3 hitPoint, engine::GameObject* paintPoint);
    // The pointer on a bridge button: raises that button's bridge.
    void TileSpawn(engine::GameObject* BTN);
    // The release: keeps a complete trail; a crowd's incomplete one is refused and wiped.
    void End(engine::Vector3 hitPoint, std::string_view name);
    // Every trail drawn: sends the crowd along the points.
    void Move();
    // Sends the bulldozer along the points (before the crowds).
    void moveObstacle();

    // What the ribbon shows now; null without a mesh filter.
    const engine::MeshData* RibbonData() const;
    int RibbonVertexCount() const;

    static void Reflect(engine::Reflector<Trail>& r);

private:
    void UpdateTrail();
    void StartAt(engine::Vector3 ownerPosition);
    void TakeIfFarEnough(engine::Vector3 hitPoint);
    float PlaneY() const;
    void StopParticles();
    // The ribbon about to be wiped flashes red; Back() then gives the filter a new mesh, so the
    // flash owns the old one alone.
    void ShowRefusal();

    // Reused between rebuilds so a long trail does not reallocate on every point.
    FlatRibbonScratch ribbonScratch_;
    std::shared_ptr<engine::Mesh> ribbon_;
};

}  // namespace trailtown
