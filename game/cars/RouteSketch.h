// Where a waiting car will drive, as the board shows it before the level sets off: the car's own path
// (its position, then its way-points, in its path shape) laid on the ground under it and cut where it
// first enters a "Finish", and whether a player can see it at all.
#pragma once

#include <string>
#include <vector>

#include "engine/math/Vector.h"
#include "game/core/GameTypes.h"

namespace engine {
class Camera;
}

namespace trailtown {

class Car_Manager;

struct RouteSketch {
    ColorType color = ColorType::Blue;
    std::vector<engine::Vector3> line;  // on the ground, start first; empty without way-points
    engine::Vector3 finish;             // where the finish mark goes: the line's last point
    bool reachesFinish = false;         // the line stops at a "Finish" rather than at the route's end
    float length = 0;                   // of line
};

// Points of the drawn line lie this far apart along the path.
inline constexpr float ROUTE_SAMPLE_STEP = 0.1f;
// Less of a route than this, in world units, on the ground or on screen, does not read as a route.
inline constexpr float MIN_VISIBLE_ROUTE = 1.0f;

// The route `car` would drive if it set off now, as the path tween builds it.
RouteSketch SketchRoute(const Car_Manager& car);

// Why a player would not see the route: empty when it shows. Without a camera only its length counts.
std::string RouteVisibilityFault(const RouteSketch& route, const engine::Camera* camera);

}  // namespace trailtown
