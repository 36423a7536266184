// Where a generated level's gate, bridge and bulldozer stand in world units, as the .level lines give
// them and the board template places them: the two must agree.
#pragma once

#include <vector>

#include "game/levelgen/LevelGen.h"

namespace trailtown::levelgen {

struct WorldPoint {
    double x = 0, z = 0;
};

// The middle of a two-cell lane (its left column) at a row, or between two rows (row + 0.5).
WorldPoint LaneCentre(int lane, double row);

WorldPoint GatePole(const GenGate& gate);
WorldPoint GateSwitch(const GenGate& gate);

WorldPoint BridgeButton(const GenBridge& bridge);
// Three planks over the two rows of water, as the hand-made rivers have them.
std::vector<WorldPoint> BridgeTiles(const GenBridge& bridge);

struct DozerPlace {
    WorldPoint at;
    double facing = 0;  // degrees about y from +z
    WorldPoint arm;     // the pad that sends it on along its route, off the board
    std::vector<WorldPoint> route;
};
DozerPlace PlaceOf(const GenDozer& dozer);

}  // namespace trailtown::levelgen
