// Hidden test driver: with TRAILTOWN_PROGRESS_DRIVER=SEED a run leaves every level a few frames after
// it starts, by one of the player's ways out chosen by the seed (next, collect, skip, fail and retry,
// a life bought with coins, lives refilled by an ad), each through the game's own handler and so its
// own saves. A headless run then changes level and spends coins many times a second.
#pragma once

#include <string>

#include "engine/core/World.h"

namespace trailtown {

inline constexpr const char* PROGRESS_DRIVER_ENV = "TRAILTOWN_PROGRESS_DRIVER";

// Installs the driver in `world` when the variable holds a seed; false with `error` for a bad seed.
bool InstallProgressDriverFromEnvironment(engine::World& world, std::string* error);

}  // namespace trailtown
