// Easing: the named ease curves and custom curves, as fractions of a tween's progress.
// Pure functions, safe to call every frame; no state and no allocation.
#pragma once

#include "engine/tween/AnimationCurve.h"

namespace engine {

enum class Ease {
    Unset,  // Stands for the default ease (out-quad) where a tween's settings leave it open.
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InElastic,
    OutElastic,
    InOutElastic,
    InBack,
    OutBack,
    InOutBack,
    InBounce,
    OutBounce,
    InOutBounce,
    INTERNAL_Custom,  // Set when a tween eases by an AnimationCurve; has no curve of its own.
};

inline constexpr Ease DEFAULT_EASE = Ease::OutQuad;
inline constexpr float DEFAULT_OVERSHOOT_OR_AMPLITUDE = 1.70158f;
inline constexpr float DEFAULT_PERIOD = 0.0f;

// Eased progress (0 at the start, 1 at the end; back and elastic overshoot in between) after `time` of
// `duration` seconds. overshootOrAmplitude is the back overshoot or the elastic amplitude; period is the
// elastic period in seconds, 0 meaning 0.3 of the duration (0.45 for in-out).
// Safe results: time is clamped to [0, duration] and NaN time counts as 0; a duration that is not
// positive gives 1; Unset eases as out-quad; INTERNAL_Custom or an unknown value eases linearly;
// a non-finite overshoot/amplitude, or a period that is not a positive number, falls back to the default.
float Evaluate(Ease ease, float time, float duration,
               float overshootOrAmplitude = DEFAULT_OVERSHOOT_OR_AMPLITUDE, float period = DEFAULT_PERIOD);

// Custom-curve easing: the curve read at (time / duration) * time of its last key, with the same clamping
// and safe results as above. An empty curve gives 0.
float Evaluate(const AnimationCurve& curve, float time, float duration);

}  // namespace engine
