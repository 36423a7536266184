// Internal state of one tween (shared by the system and the factory functions).
#pragma once

#include <functional>
#include <string>

#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"

namespace engine {

struct TweenState {
    std::uint64_t id = 0;
    Ref<Object> target;
    bool hasTarget = false;
    std::string stringId;

    float duration = 0;
    float delay = 0;
    int loops = 1;
    LoopType loopType = LoopType::Restart;
    Ease ease = DEFAULT_EASE;
    float overshoot = DEFAULT_OVERSHOOT_OR_AMPLITUDE;
    float period = DEFAULT_PERIOD;
    AnimationCurve curve;
    bool useCurve = false;
    bool speedBased = false;
    bool independent = false;
    bool autoKill = true;
    bool relative = false;
    bool from = false;
    float lookAhead = -1;

    // Running state.
    bool playing = true;
    bool started = false;
    bool complete = false;
    bool killed = false;
    float delayElapsed = 0;
    float elapsed = 0;
    int completedLoops = 0;

    // Filled by the factory: capture start values (returns the distance for speed-based durations),
    // apply the value at eased progress t of loop k (k counts completed loops for incremental loops),
    // and the "from" set-up.
    std::function<float()> startup;
    std::function<void(float t, int loop)> apply;
    std::function<void()> applyFromStart;

    std::function<void()> onComplete, onStepComplete, onUpdate, onKill;
};

}  // namespace engine
