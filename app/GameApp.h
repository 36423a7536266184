// The program around the engine: set-up from the command line, the frame loop, shut-down.
#pragma once

#include "app/CommandLine.h"

namespace trailtown {

// Runs the game; returns the process exit code.
int RunGame(const Options& options);

}  // namespace trailtown
