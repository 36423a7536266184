/*
 * Sets the rotation outright from the time each frame, so no error builds up.
 */
#include "sdk/example/Rotate.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace Brisko {

void Rotate::Update() {
    float t = engine::Time::TimeSinceLevelLoad();
    transform->SetRotation(engine::Quaternion::Euler(0, 60.0f * std::sin(t), 0));
}

}  // namespace Brisko
