// The bulldozer: drawn like a crowd, it drives its drawn trail when the crowds set off and, once it
// has touched a "Plane" trigger on the way, drives on along a fixed route laid out in the level.
// A crowd that runs into it fails the level by its own contact handling; the bulldozer only stops.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Reflection.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "game/core/GameTypes.h"

namespace engine {
class Collider;
struct Collision;
}  // namespace engine

namespace trailtown {

class Trail;

class ObstacleController : public engine::Component {
public:
    static constexpr float DEFAULT_SPEED = 7;
    static constexpr float DEFAULT_ROUTE_SPEED = 2;

    // Wiring: the trail template, the ground, and the fixed route laid out in the level.
    engine::Ref<engine::GameObject> trailPrefab;
    engine::Ref<engine::Transform> plane;
    engine::Ref<engine::Transform> Path_Parent_Obj;

    // Tunables (rates at or below zero are replaced at Start, with an error).
    float speed = DEFAULT_SPEED;
    engine::Ease moveEase = engine::Ease::Linear;
    engine::Color color = engine::Color::White();
    ColorType colorType = ColorType::Blue;
    PathType pathtype = PathType::Linear;
    float Speed_Duration = DEFAULT_ROUTE_SPEED;

    // State.
    engine::Ref<engine::Collider> collider;
    engine::Ref<Trail> trail;
    engine::Vector3 initialPosition;
    engine::Quaternion initialRotation;
    State currentState = State::OnStart;
    bool isOnStartPosition = true;
    bool IsCollide = false;  // has touched the "Plane" trigger that sends it on its route
    bool IS_Running = false;

    // Whether it is still on its start, and its trail (the input controller reads it).
    bool IsOnStartPosition() const { return isOnStartPosition; }
    Trail* GetTrail() const;

    // Finds its own collider.
    void Awake() override;
    // Checks the rates and makes its trail from the template.
    void Start() override;
    // The "Plane" trigger arms the route; a crowd stops the drawn move.
    void OnTriggerEnter(engine::Collider& other) override;
    // A crowd met as a solid body stops the drawn move too.
    void OnCollisionEnter(engine::Collision& collision) override;

    // The pointer pressed on it: on its start, a new trail; after its drawn move, the trail goes on from
    // here.
    void Interacted(engine::Vector3 hitPoint);
    // Always from initialPosition, at the bulldozer's own height; a running drawn move is replaced.
    void MoveAlongPoints2(const std::vector<engine::Vector3>& points);
    // The end of the drawn move: drives the fixed route once, if the "Plane" trigger was touched.
    void Tap_To_Move();
    // Only logs; a moving bulldozer is not called back.
    void Back();

    // The drawn-trail movement; the fixed route is a separate tween.
    const engine::Tween& DrawnMove() const { return drawnMove_; }
    const engine::Tween& RouteMove() const { return routeMove_; }

    static void Reflect(engine::Reflector<ObstacleController>& r) {
        r.Field("speed", &ObstacleController::speed)
            .Field("moveEase", &ObstacleController::moveEase)
            .Field("color", &ObstacleController::color)
            .Field("trailPrefab", &ObstacleController::trailPrefab)
            .Field("plane", &ObstacleController::plane)
            .Field("colorType", &ObstacleController::colorType)
            .Field("Path_Parent_Obj", &ObstacleController::Path_Parent_Obj)
            .Field("pathtype", &ObstacleController::pathtype)
            .Field("Speed_Duration", &ObstacleController::Speed_Duration);
    }

private:
    void CheckTuning();
    void HitByCrowd();

    engine::Tween drawnMove_;
    engine::Tween routeMove_;
};

}  // namespace trailtown
