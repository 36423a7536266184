#include "game/flow/NeedleBands.h"

#include <cmath>

namespace trailtown {

std::optional<NeedleBand> BandAt(float zAngle) {
    double a = zAngle > 180 ? static_cast<double>(zAngle) - 360 : zAngle;
    // A rotation read back through a quaternion lands a hair off the angle it was set to (14 comes back
    // as 13.99999); thousandths of a degree keep the tabled bounds where they are meant to be.
    a = std::round(a * 1000) / 1000;
    if ((a >= 14 && a <= 20) || (a >= -20 && a < -14)) return NeedleBand::Double;
    if ((a >= 5 && a < 14) || (a >= -13 && a < -5)) return NeedleBand::DoubleAndHalf;
    if (a >= -4 && a < 5) return NeedleBand::Triple;
    return std::nullopt;
}

int BandReward(NeedleBand band, int levelIndex) {
    int base = band == NeedleBand::Double ? 100 : band == NeedleBand::DoubleAndHalf ? 125 : 150;
    return levelIndex >= 20 ? 2 * base : base;
}

const char* BandLogLine(NeedleBand band) {
    switch (band) {
        case NeedleBand::Double:
            return "2x----------";
        case NeedleBand::DoubleAndHalf:
            return "2.5x----------";
        case NeedleBand::Triple:
            return "3x----------";
    }
    return "";
}

}  // namespace trailtown
