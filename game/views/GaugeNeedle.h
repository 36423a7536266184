// Shows a needle that turns about a point below it. Interface layout ignores rotation, so the marker
// is moved along the arc its tip would follow; the rotation itself stays the needle's true angle.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Reflection.h"
#include "engine/math/Vector.h"

namespace trailtown {

class GaugeNeedle : public engine::Component {
public:
    // Tunables.
    engine::Vector2 turningPoint{0, 0};  // in the parent's units, like anchoredPosition
    float radius = 100;

    // Placed at start and after every frame's tweens have turned it.
    void Start() override { Place(); }
    void LateUpdate() override { Place(); }
    // Moves the marker to where the tip of a needle at its current angle would be.
    void Place();

    static void Reflect(engine::Reflector<GaugeNeedle>& r) {
        r.Field("turningPoint", &GaugeNeedle::turningPoint).Field("radius", &GaugeNeedle::radius);
    }
};

}  // namespace trailtown
