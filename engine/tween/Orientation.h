// Facing for moves along paths and splines in full 3D: the object's forward (+Z) points along the way.
#pragma once

#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"

namespace engine {

// Forward along `direction` with `up` as the up hint (usually the object's current up). A direction
// shorter than 1e-5, or with NaN in it, keeps `current`; a non-finite up hint counts as world up.
Quaternion FaceDirection(Vector3 direction, Vector3 up, Quaternion current);

// Path look-ahead facing: towards `target` (Path::LookAheadPoint) from `position`.
inline Quaternion FaceTarget(Vector3 position, Vector3 target, Vector3 up, Quaternion current) {
    return FaceDirection(target - position, up, current);
}

}  // namespace engine
