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

    bool updateInEditor = true;
    float maxSegmentLength = 0.3f;
    float width = 1;
    float spacing = 1;
    float tiling = 1;
    int roundCornersCount = 8;
    engine::Ref<engine::MeshRenderer> meshR;
    engine::Ref<engine::MeshFilter> meshF;
    engine::Ref<engine::ParticleSystem> particles;
    std::vector<engine::Vector3> points;
    ColorType colorType = ColorType::Blue;
    engine::Ref<colorPoint_Manager> colorPointManager;
    engine::Ref<Crowd> car;
    engine::Ref<ObstacleController> obstacle;
    engine::Ref<engine::Transform> plane;
    engine::Ref<engine::GameObject> linkedParking;
    engine::Vector3 pressedPoint;
    bool parkingFound = false;
    bool splineEnded = false;
    bool paintPointFound = false;
    bool wrongPath = false;

    Trail() { points.reserve(MaxSegments); }

    bool IsSplineEnded() const { return splineEnded; }
    bool IsParkingFound() const { return parkingFound; }
    bool IsPaint() const { return paintPointFound; }
    bool IsWrongPath() const { return wrongPath; }
    bool IsComplete() const;

    void Awake() override;

    void Init(Crowd* owner, engine::Ref<engine::Transform> groundPlane,
              engine::Ref<engine::GameObject> parking);
    void Init1(ObstacleController* owner, engine::Ref<engine::Transform> groundPlane);
    void Back();
    void Begin();
    void Continue();
    void ObstacleBegin();
    void ObstacleContinue();
    void Modify(engine::Vector3 hitPoint);
    void BaseCollide(engine::Vector3 hitPoint);
    void ParkingReached(engine::Vector3 hitPoint, engine::GameObject* parking);
    void PaintPoint(engine::Vector3 hitPoint, engine::GameObject* paintPoint);
    void TileSpawn(engine::GameObject* BTN);
    void End(engine::Vector3 hitPoint, std::string_view name);
    void Move();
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
