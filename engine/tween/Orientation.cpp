#include "engine/tween/Orientation.h"

#include <cmath>

namespace engine {

Quaternion FaceDirection(Vector3 direction, Vector3 up, Quaternion current) {
    // Same threshold as Vector3::Normalized, below which LookRotation would give the identity.
    if (!(direction.SqrMagnitude() > 1e-10f)) return current;
    if (!std::isfinite(up.SqrMagnitude())) up = Vector3::Up();
    return Quaternion::LookRotation(direction, up);
}

}  // namespace engine
