// Registers every component type of every layer with the engine's registry (scene files name them).
#pragma once

namespace trailtown {
void RegisterAllTypes();
}
