/*
 * Runs the bulldozer through two tweens in turn: a move along the drawn trail, then one along the
 * fixed way-points. Start makes the trail and gives it this controller, and Interacted passes
 * presses to it according to currentState. MoveAlongPoints2 starts the drawn move, whose
 * completion sets the end state and calls Tap_To_Move. That second stage goes ahead only if
 * OnTriggerEnter has set IsCollide by then, so the trigger has to be touched before the drawn move
 * ends.
 */
#include "game/obstacles/ObstacleController.h"

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/text/Format.h"
#include "engine/tween/Tweens.h"
#include "game/sound/Sound_Manager.h"
#include "game/trail/Trail.h"

namespace trailtown {

using engine::Log;
using engine::Vector3;

namespace {

// Infinity and NaN are refused as well as zero and negatives, since speed is used as a divisor for
// the drawn move's duration.
bool UsableRate(float v) {
    return std::isfinite(v) && v > 0;
}

}  // namespace

Trail* ObstacleController::GetTrail() const {
    return trail.Get();
}

void ObstacleController::Awake() {
    collider = GetComponent<engine::Collider>();
}

// A rate of zero would make the drawn move last for ever and the route jump to its end at once.
void ObstacleController::CheckTuning() {
    // The messages spell out 7 and 2 as text, so they must be changed together with DEFAULT_SPEED
    // and DEFAULT_ROUTE_SPEED.
    if (!UsableRate(speed)) {
        Log::Error(
            engine::Format("Bulldozer '{0}': speed {1} must be above 0; using 7", gameObject->name, speed));
        speed = DEFAULT_SPEED;
    }
    if (!UsableRate(Speed_Duration)) {
        Log::Error(engine::Format("Bulldozer '{0}': Speed_Duration {1} must be above 0; using 2",
                                  gameObject->name, Speed_Duration));
        Speed_Duration = DEFAULT_ROUTE_SPEED;
    }
}

// The starting pose is taken before the trail exists, and each drawn move later begins from it.
// When the template is missing or holds no Trail, an error is logged, trail stays null and
// Interacted ignores presses.
void ObstacleController::Start() {
    CheckTuning();
    initialPosition = transform->GetPosition();
    initialRotation = transform->GetRotation();
    if (!trailPrefab) {
        Log::Error("Bulldozer '" + gameObject->name + "' has no trailPrefab; it cannot be drawn");
    } else {
        engine::GameObject* made = engine::Instantiate(*trailPrefab, {0, 0.17f, 0}, engine::Quaternion{});
        trail = made->GetComponent<Trail>();
        if (trail)
            trail->Init1(this, plane);
        else
            Log::Error("Bulldozer '" + gameObject->name + "': trail template has no Trail");
    }
    // Any touch recorded before this point is forgotten; the route has to be armed after Start.
    IsCollide = false;
}

void ObstacleController::Interacted(Vector3 /*hitPoint*/) {
    if (!trail) return;
    switch (currentState) {
        case State::OnStart:
            trail->ObstacleBegin();
            break;
        case State::Moving:
            Back();
            break;
        case State::OnEnd:
            trail->ObstacleContinue();
            break;
    }
}

void ObstacleController::Back() {
    Log::Info("Crowds are back on place from Crows class");
}

// An empty list changes nothing, not even the state. Otherwise the bulldozer is put back on its
// start first, and only x and z of the points are used.
void ObstacleController::MoveAlongPoints2(const std::vector<Vector3>& points) {
    if (points.empty()) return;
    Log::Info("MoveAlongPoints invoke start ");
    currentState = State::Moving;
    // The old tween has to go before the position is reset, or it would go on moving the same
    // transform.
    drawnMove_.Kill();
    transform->SetPosition(initialPosition);
    isOnStartPosition = false;
    // Read after the reset, so this is the starting height, whatever height an interrupted move
    // had reached.
    float y = transform->GetPosition().y;
    // The doubled ends only steer the spline, so the move runs exactly from the first to the last point.
    std::vector<Vector3> path;
    path.reserve(points.size() + 2);
    // Points A, B, C become A, A, B, C, C, which is why two extra places are reserved.
    path.push_back({points.front().x, y, points.front().z});
    for (const Vector3& p : points)
        path.push_back({p.x, y, p.z});
    path.push_back({points.back().x, y, points.back().z});
    if (Sound_Manager::instance) Sound_Manager::instance->Car_Move_Sound();
    engine::Ref<ObstacleController> self = this;
    // The duration depends on the number of points, not on the distance: 14 points at speed 7 take
    // 2 seconds, however far apart they lie.
    drawnMove_ = engine::Tweens::SplineMove(transform, path, static_cast<float>(points.size()) / speed, true)
                     .SetEase(moveEase)
                     .OnComplete([self] {
                         // The tween may finish after the component is gone, so the reference is
                         // tested before use.
                         if (!self) return;
                         self->currentState = State::OnEnd;
                         self->Tap_To_Move();
                     });
    Log::Info("MoveAlongPoints invoke Done ");
}

// Does nothing if the route has already been started or the trigger was not touched. The
// way-points are the children's positions at the moment of the call, in child order.
void ObstacleController::Tap_To_Move() {
    Log::Info("Ready To Move On Path ================= ");
    if (IS_Running || !IsCollide) return;
    Log::Info("Start Movement ================= ");
    std::vector<Vector3> wayPoints;
    if (Path_Parent_Obj)
        for (engine::Transform* child : Path_Parent_Obj->Children())
            wayPoints.push_back(child->GetPosition());
    // Checked before IS_Running is set, so a call without way-points does not use up the single
    // run.
    if (wayPoints.empty()) {
        Log::Error("Bulldozer '" + gameObject->name +
                   "' has no route way-points (Path_Parent_Obj); it stays");
        return;
    }
    IS_Running = true;
    if (Sound_Manager::instance) Sound_Manager::instance->Horn_Sound();
    // Being speed based, Speed_Duration counts as a rate and not as seconds: at 2, a route ten
    // units long takes five seconds.
    routeMove_ = engine::Tweens::PathMove(transform, wayPoints, Speed_Duration, pathtype, 10)
                     .SetSpeedBased(true)
                     .SetEase(engine::Ease::Linear)
                     .SetLookAt(0.001f);
    if (Sound_Manager::instance) Sound_Manager::instance->Car_Move_Sound();
}

// Only the drawn tween is stopped. A route already under way carries on, and currentState is not
// changed here.
void ObstacleController::HitByCrowd() {
    drawnMove_.Kill();
    Log::Info("GameOver");
}

void ObstacleController::OnTriggerEnter(engine::Collider& other) {
    if (other.gameObject->CompareTag(tags::PLANE)) {
        IsCollide = true;
        Log::Info("Is Bulldozer Collide With the Collider ");
    }
    // A crowd's collider is a trigger, so running into one arrives here rather than as a collision.
    if (other.gameObject->CompareTag(tags::CAR)) HitByCrowd();
}

void ObstacleController::OnCollisionEnter(engine::Collision& collision) {
    if (collision.gameObject && collision.gameObject->CompareTag(tags::CAR)) HitByCrowd();
}

}  // namespace trailtown
