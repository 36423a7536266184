#include "game/levelgen/Mechanisms.h"

#include <algorithm>

namespace trailtown::levelgen {

namespace {

constexpr double POST_OFFSET = 0.4;  // the gate's post stands on the grass beside the lane
constexpr double TILE_STEP = 0.625;
constexpr double ARM_REACH = 2.4, ARM_LIMIT = 5.6;  // the pad on the stub, no further out than the edge
constexpr double ROUTE_OUT[] = {6.5, 8.5};

double HalfWidth() {
    return COLUMNS / 2.0;
}

}  // namespace

WorldPoint LaneCentre(int lane, double row) {
    return {lane + 1 - HalfWidth(), (ROWS - 1) / 2.0 - row};
}

WorldPoint GatePole(const GenGate& gate) {
    const WorldPoint c = LaneCentre(gate.lane, gate.row);
    return {gate.flip ? c.x + 1 + POST_OFFSET : c.x - 1 - POST_OFFSET, c.z};
}

WorldPoint GateSwitch(const GenGate& gate) {
    return LaneCentre(gate.switchLane, gate.switchRow);
}

WorldPoint BridgeButton(const GenBridge& bridge) {
    return LaneCentre(bridge.buttonLane, bridge.buttonRow);
}

std::vector<WorldPoint> BridgeTiles(const GenBridge& bridge) {
    const WorldPoint c = LaneCentre(bridge.lane, bridge.row + 0.5);
    return {{c.x, c.z - TILE_STEP}, {c.x, c.z}, {c.x, c.z + TILE_STEP}};
}

DozerPlace PlaceOf(const GenDozer& dozer) {
    DozerPlace d;
    // On the lane where the stub's lower row meets the row below it, blade towards the edge.
    d.at = LaneCentre(dozer.lane, dozer.row + 1.5);
    d.facing = dozer.side * 90.0;
    const double edge = d.at.x + dozer.side * 1.0;
    d.arm = {dozer.side > 0 ? std::min(edge + ARM_REACH, ARM_LIMIT) : std::max(edge - ARM_REACH, -ARM_LIMIT),
             d.at.z};
    for (double x : ROUTE_OUT)
        d.route.push_back({dozer.side * x, d.at.z});
    return d;
}

}  // namespace trailtown::levelgen
