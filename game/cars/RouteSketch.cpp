/*
 * Turns a car's way-points into a ground line of sampled points and then judges whether a player
 * could see that line. SketchRoute builds the path from the car's present position, lowers each
 * sample by the car's ride height and stops at the first one inside an enabled finish collider.
 * RouteVisibilityFault takes that result and measures it against the camera, so the sketch must be
 * made first.
 */
#include "game/cars/RouteSketch.h"

#include <algorithm>
#include <cmath>

#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/ColliderShape.h"
#include "engine/tween/Path.h"
#include "game/cars/Car_Manager.h"

namespace trailtown {

using engine::Vector3;

namespace {

// A route of bad data could ask for millions of points; past this the line gets coarser instead.
constexpr int MAX_SAMPLES = 4000;

// How far the car's underside sits below its origin, so the line lies on the road and not in the air.
float RideHeight(const Car_Manager& car) {
    // With the origin at y 0.5 and a box centred at 0.6 with half height 0.3, the underside is at
    // 0.3 and the result 0.2. A car without a usable box gives 0, which leaves the line at path
    // height.
    const auto* box = car.GetComponent<engine::BoxCollider>();
    if (!box) return 0;
    engine::ColliderShape shape = box->WorldShape();
    if (!shape.IsFinite()) return 0;
    return car.transform->GetPosition().y - (shape.center.y - std::abs(shape.halfExtents.y));
}

std::vector<engine::ColliderShape> FinishShapes() {
    std::vector<engine::ColliderShape> out;
    for (engine::Collider* c : engine::FindObjectsOfType<engine::Collider>())
        if (c->IsEnabled() && c->gameObject->CompareTag(tags::FINISH)) out.push_back(c->WorldShape());
    return out;
}

bool InsideAny(const std::vector<engine::ColliderShape>& shapes, Vector3 p) {
    return std::any_of(shapes.begin(), shapes.end(), [&](const auto& s) { return s.Contains(p); });
}

bool Finite(Vector3 p) {
    return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
}

bool OnScreen(const engine::Camera& camera, Vector3 p) {
    Vector3 s = camera.WorldToScreenPoint(p);
    engine::PixelRect r = camera.GetPixelRect();
    // A point behind the camera can still project inside the rectangle, so its depth is tested as
    // well.
    return Finite(s) && s.z > camera.nearClipPlane && s.x >= r.x && s.x <= r.x + r.width && s.y >= r.y &&
           s.y <= r.y + r.height;
}

}  // namespace

RouteSketch SketchRoute(const Car_Manager& car) {
    RouteSketch out;
    // Set before the early returns, so even an empty sketch carries its car's colour.
    out.color = car.colorType;
    const engine::Transform* parent = car.Path_Parent_Obj.Get();
    if (!parent) return out;
    std::vector<Vector3> wayPoints;
    for (const engine::Transform* child : parent->Children())
        wayPoints.push_back(child->GetPosition());
    if (wayPoints.empty()) return out;
    const Vector3 start = car.transform->GetPosition();
    engine::Path path(start, wayPoints, {car.pathtype, false, Car_Manager::PATH_RESOLUTION});
    const float drop = RideHeight(car);
    const std::vector<engine::ColliderShape> finishes = FinishShapes();
    const float length = path.Length();
    int samples = std::isfinite(length) ? static_cast<int>(std::ceil(length / ROUTE_SAMPLE_STEP)) : 0;
    // A length of 2.55 gives 26 steps and 27 points, both ends included. The lower bound keeps the
    // division below from being by zero; the upper one takes effect beyond 400 units.
    samples = std::clamp(samples, 1, MAX_SAMPLES);
    for (int i = 0; i <= samples; ++i) {
        Vector3 p = path.PointAtDistanceFraction(static_cast<float>(i) / static_cast<float>(samples));
        if (!Finite(p)) continue;
        // Tested at path height, before the drop, because that is where the car itself would
        // travel.
        bool home = InsideAny(finishes, p);
        p.y -= drop;
        if (!out.line.empty()) out.length += Vector3::Distance(out.line.back(), p);
        out.line.push_back(p);
        if (home) {
            out.reachesFinish = true;
            break;
        }
    }
    if (!out.line.empty()) out.finish = out.line.back();
    return out;
}

std::string RouteVisibilityFault(const RouteSketch& route, const engine::Camera* camera) {
    if (route.line.empty()) return "it has no route to show";
    // Negated so that a NaN length counts as too short too.
    if (!(route.length >= MIN_VISIBLE_ROUTE)) return "its route is too short to see";
    if (!camera) return "";
    // A segment counts only when both its ends are on screen, so one crossing the edge adds
    // nothing.
    float shown = 0;
    for (std::size_t i = 1; i < route.line.size(); ++i)
        if (OnScreen(*camera, route.line[i - 1]) && OnScreen(*camera, route.line[i]))
            shown += Vector3::Distance(route.line[i - 1], route.line[i]);
    if (shown < MIN_VISIBLE_ROUTE) return "its route lies off the screen";
    if (!OnScreen(*camera, route.finish)) return "its finish lies off the screen";
    return "";
}

}  // namespace trailtown
