// Where everything on the board will be once the crowds set off, and whether two things meet: each
// crowd walks its trail's spline in (points / speed) seconds, each car waits until its crowd arrives
// and then drives its route until it touches a finish, the bulldozer drives its trail and then its
// route once armed. Built from the same splines and paths the tweens use, sampled at the physics step.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "game/autoplay/BoardModel.h"

namespace trailtown::autoplay {

struct Pose {
    float x = 0, z = 0, yaw = 0;
};

// One mover's poses over time from the moment the crowds set off (t = 0).
struct Motion {
    float step = 0.02f;
    engine::Vector2 half;
    engine::Vector3 boxOffset;  // box centre from the pose, in the mover's own axes
    Pose rest;                  // where it waits until moveStart
    float moveStart = 0;
    std::shared_ptr<const std::vector<Pose>> moving;  // poses at moveStart + k * step
    bool staysAtEnd = false;  // after its last pose it stays there; otherwise it is gone
    bool finishes = true;     // a car whose route touches a finish

    // When the last pose is reached (moveStart without a move).
    float MoveEnd() const;
    // Its ground box at time t, grown by inflate; none once it has gone.
    std::optional<GroundBox> BoxAt(float t, float inflate) const;
};

struct Meeting {
    bool meets = false;
    float time = 0;
    engine::Vector2 where;
    float margin = 0;  // least clearance between the two while both are there (negative: meeting)
};

inline constexpr float FORECAST_STEP = 0.02f;
inline constexpr float MARGIN_CAP = 3.0f;  // clearances beyond this count the same
inline constexpr float INFLATE = 0.1f;     // added round every box, for what the forecast rounds off

// A crowd walking its trail; it vanishes on arrival.
Motion CrowdMotion(const CrowdInfo& crowd, const std::vector<engine::Vector3>& points);
float WalkSeconds(const CrowdInfo& crowd, std::size_t points);
// The bulldozer driving its trail, then (when armed) its route; it stays where it ends.
Motion DozerMotion(const Board& board, const std::vector<engine::Vector3>& points);
// A car waiting at its spawn until `startTime`, then driving until it touches a finish (and vanishes).
Motion CarMotion(const Board& board, const CarInfo& car, float startTime);
// The same car's drive started at another time, sharing the sampled poses.
Motion Restarted(const Motion& car, float startTime);

Meeting Compare(const Motion& a, const Motion& b, float inflate = INFLATE);
Meeting CompareStatic(const Motion& a, const GroundBox& box, float inflate = INFLATE);

}  // namespace trailtown::autoplay
