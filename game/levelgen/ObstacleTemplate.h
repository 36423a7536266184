// A generated board's obstacles as the level pipeline writes them (tools/levels/obstacles.py).
#pragma once

#include <array>
#include <string>
#include <vector>

#include "game/levelgen/LevelGen.h"
#include "game/levelgen/SceneJson.h"

namespace trailtown::levelgen {

using Area = std::array<double, 4>;  // x, z, width, depth

// The water (its rectangles), the bulldozer, gates, bombs and bridges, in the pipeline's order; ids
// start with prefix, and the bulldozer's is prefix + "dozer".
scene::Json ObstacleObjects(const GenLevel& level, const std::string& prefix, const std::vector<Area>& water);

}  // namespace trailtown::levelgen
