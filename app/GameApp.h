// The desktop program: the App's phases in order, with the desktop's own frame loop.
#pragma once

#include "app/CommandLine.h"

namespace trailtown {

// Runs the game; returns the process exit code.
int RunGame(const Options& options);

}  // namespace trailtown
