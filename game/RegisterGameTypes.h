// Makes every component, record and enum of the game known to the scene loader and to Instantiate.
#pragma once

namespace trailtown {

// Also registers the engine types the game's scenes and templates use. Safe to call more than once.
void RegisterGameTypes();

}  // namespace trailtown
