// The hint planner of the program: the bot's solver, run on the board in the pieces the bot plans in
// (the grid a few rows at a time, then each piece of the solver's preparation), so that a hint
// never stalls a frame. Library game_hint, on game_autoplay.
#pragma once

#include <memory>

#include "game/hint/HintLinks.h"

namespace trailtown {

// A planner for the level now on the board.
std::unique_ptr<HintPlanner> MakeSolverHintPlanner();

// Installs it as HintLinks::makePlanner.
void InstallSolverHints();

}  // namespace trailtown
