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

    float speed = DEFAULT_SPEED;
    engine::Ease moveEase = engine::Ease::Linear;
    engine::Color color = engine::Color::White();
    engine::Ref<engine::GameObject> trailPrefab;
    engine::Ref<engine::Transform> plane;
    ColorType colorType = ColorType::Blue;
    bool IS_Running = false;
    bool IsCollide = false;
    engine::Ref<engine::Transform> Path_Parent_Obj;
    PathType pathtype = PathType::Linear;
    float Speed_Duration = DEFAULT_ROUTE_SPEED;
    engine::Ref<engine::Collider> collider;
    engine::Vector3 initialPosition;
    engine::Quaternion initialRotation;
    bool isOnStartPosition = true;
    engine::Ref<Trail> trail;
    State currentState = State::OnStart;

    bool IsOnStartPosition() const { return isOnStartPosition; }
    Trail* GetTrail() const;

    void Awake() override;
    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnCollisionEnter(engine::Collision& collision) override;

    void Interacted(engine::Vector3 hitPoint);
    // Always from initialPosition, at the bulldozer's own height; a running drawn move is replaced.
    void MoveAlongPoints2(const std::vector<engine::Vector3>& points);
    void Tap_To_Move();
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
