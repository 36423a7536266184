/*
 * Stores named animation parameters and turns "RunSpeed" into a vertical bob around the position
 * noted at Start.
 */
#include "game/crowd/FigureAnimator.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace trailtown {

float FigureAnimator::GetFloat(const std::string& name) const {
    auto it = floats_.find(name);
    return it == floats_.end() ? 0.0f : it->second;
}

bool FigureAnimator::GetBool(const std::string& name) const {
    auto it = bools_.find(name);
    return it != bools_.end() && it->second;
}

void FigureAnimator::Start() {
    rest_ = transform->GetLocalPosition();
}

void FigureAnimator::Update() {
    float run = GetFloat("RunSpeed");
    if (run <= 0 || GetBool("IsSitting")) return;
    // A step is half a sine wave, pi of phase, because fabs folds the lower half up. Run speed 2
    // with stepsPerSpeed 0.6 makes 1.2 steps a second.
    phase_ += engine::Time::DeltaTime() * run * stepsPerSpeed * 3.1415927f;
    // Measured from rest_, not from the current position, so the offsets never add up.
    transform->SetLocalPosition(rest_ + engine::Vector3{0, std::fabs(std::sin(phase_)) * bobHeight, 0});
}

}  // namespace trailtown
