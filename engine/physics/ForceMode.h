// How AddForce and friends turn their argument into a change of velocity at the next step.
#pragma once

namespace engine {

enum class ForceMode {
    Force,           // dv = F * dt / m
    Acceleration,    // dv = F * dt
    Impulse,         // dv = F / m
    VelocityChange,  // dv = F
};

}  // namespace engine
