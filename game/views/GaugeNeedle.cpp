/*
 * Turns the needle's rotation into a position on a circle about the turning point.
 */
#include "game/views/GaugeNeedle.h"

#include <cmath>
#include <numbers>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace trailtown {

void GaugeNeedle::Place() {
    auto* rect = dynamic_cast<engine::ui::RectTransform*>(gameObject->transform);
    if (!rect) return;
    float degrees = rect->GetLocalEulerAngles().z;
    // With radius 100, an angle of 0 gives the offset (0, 100) and 90 degrees gives (-100, 0).
    float radians = degrees * std::numbers::pi_v<float> / 180.0f;
    // A positive turn is anticlockwise: the tip moves left.
    rect->anchoredPosition = {turningPoint.x - radius * std::sin(radians),
                              turningPoint.y + radius * std::cos(radians)};
}

}  // namespace trailtown
