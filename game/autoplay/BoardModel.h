// What the bot knows of the level on the board: geometry read from the live scene once the level has
// spawned, and the problems that make the level unwinnable whatever is drawn. Plain data; the handles
// are only for telling the scene's objects apart when a ray hits one.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Vector.h"
#include "engine/tween/Ease.h"
#include "game/core/GameTypes.h"

namespace engine {
class GameObject;
}  // namespace engine

namespace trailtown {
class Crowd;
}

namespace trailtown::autoplay {

// A box standing on the ground seen from above: centre and half sizes in x and z, turned about y by
// `yaw` radians (0: its local z along world z).
struct GroundBox {
    engine::Vector2 centre;
    engine::Vector2 half;
    float yaw = 0;
};

// The two boxes share ground (touching counts).
bool Overlap(const GroundBox& a, const GroundBox& b);
// Radius of the circle round the box.
float Reach(const GroundBox& b);
// The box of a collider's shape, flattened to the ground.
GroundBox BoxAround(engine::Vector3 centre, engine::Vector3 halfExtents, float yaw);

// A fixed route of a car or of the bulldozer, from where it stands through its way-points.
struct RouteInfo {
    std::vector<engine::Vector3> wayPoints;
    PathType type = PathType::Linear;
    float speed = 2;  // world units per second
};

struct CrowdInfo {
    int index = 0;
    std::string name;
    ColorType color = ColorType::Blue;
    engine::Vector3 start;
    engine::Vector2 half{0.45f, 0.45f};  // of its trigger box
    float speed = 7;                     // trail points per second
    engine::Ease ease = engine::Ease::Linear;
    float spacing = 0.3f;       // the trail's least distance between points
    engine::Vector3 boxCentre;  // of its trigger box, in world space at the start
    engine::Ref<Crowd> crowd;
    engine::Ref<engine::GameObject> parkingObject;
    engine::Vector3 parking;  // where its trail ends: the parking's centre at the plane's height
    int car = -1;             // index in Board::cars, or none
};

struct PaintInfo {
    ColorType color = ColorType::Blue;
    engine::Vector3 centre;
    engine::Ref<engine::GameObject> object;
};

struct CarInfo {
    int index = 0;
    std::string name;
    ColorType color = ColorType::Blue;
    engine::Vector3 start;
    float yaw = 0;
    engine::Vector2 half{0.5f, 1};
    engine::Vector3 boxOffset;  // centre of its box from its position, in its own axes
    RouteInfo route;
    int crowd = -1;  // the crowd that starts it
};

struct DozerInfo {
    engine::Vector3 start;
    engine::Vector3 boxCentre;
    float spacing = 0.3f;
    engine::Vector2 half{0.6f, 0.9f};
    float speed = 7;  // trail points per second
    engine::Ease ease = engine::Ease::Linear;
    std::optional<RouteInfo> route;  // driven after its trail once armed
    bool triggerBody = false;        // its own collider is a trigger, so any "Plane" collider arms it
};

struct BridgeInfo {
    engine::Ref<engine::GameObject> button;
    engine::Vector3 buttonCentre;
    std::vector<GroundBox> tiles;
    std::vector<engine::Ref<engine::GameObject>> tileObjects;
};

enum class BlockKind { Obstacle, Bomb };

struct BlockInfo {
    BlockKind kind = BlockKind::Obstacle;
    GroundBox box;
};

struct Board {
    std::string level;  // the level object's name
    int levelIndex = 0;
    int levelNumber = 1;
    float planeY = 0;
    std::vector<CrowdInfo> crowds;
    std::vector<PaintInfo> paints;
    std::vector<CarInfo> cars;
    std::vector<BlockInfo> blocks;
    std::vector<GroundBox> finishes;
    std::vector<GroundBox> armZones;  // "Plane" triggers that arm the bulldozer's route
    std::vector<BridgeInfo> bridges;
    std::optional<DozerInfo> dozer;
    int gates = 0;
    // Why the level cannot be won, one line each, naming the object.
    std::vector<std::string> problems;

    // Short names of what the level holds beyond crowds, for reports ("cars", "bulldozer", ...).
    std::vector<std::string> Mechanics() const;
    // "crowd 2 (Red)"
    std::string CrowdName(int index) const;
};

}  // namespace trailtown::autoplay
