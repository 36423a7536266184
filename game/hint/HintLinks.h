// What the hint button asks of collaborators built elsewhere: a planner that finds the level's
// winning trails (the solver, in game_hint, which the game's core does not link) and the analytics
// report of a hint used (the ad glue). Each is installed by the program; without one the step is
// skipped.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Vector.h"

namespace trailtown {

// One crowd's trail in the solver's winning plan.
struct HintTrail {
    int crowd = 0;                        // in spawn order
    std::vector<engine::Vector3> points;  // the ground points the trail would hold
    float length = 0;                     // along the points, world units
    bool detour = false;                  // well longer than the straight legs via its paint point
    bool wait = false;                    // drawn slower than the usual pace, so that it arrives later
};

// Plans the level on the board as it stands, a piece a call, so that no frame carries it all.
class HintPlanner {
public:
    virtual ~HintPlanner() = default;
    // One piece; true while more is left.
    virtual bool Step() = 0;
    // Once done: one trail per crowd of the plan, empty when no winning plan was found.
    virtual const std::vector<HintTrail>& Trails() const = 0;
    // Why there are no trails; empty when there are.
    virtual const std::string& Problem() const = 0;
};

struct HintLinks {
    // A planner for the level now on the board.
    static inline std::function<std::unique_ptr<HintPlanner>()> makePlanner;
    // "Hint" with the player-facing level number.
    static inline std::function<void(int level)> reportHint;
};

}  // namespace trailtown
