/*
 * Turns elapsed time into a fraction of eased progress. The public Evaluate functions bring their
 * inputs into range first, then Classic picks the equation for the ease and passes elastic and
 * bounce on to their helpers. Those helpers divide by the duration without checking it, so they
 * depend on that earlier clamping. The curve overload borrows the linear ease to get a clamped
 * fraction and stretches it over the curve's key times.
 */
#include "engine/tween/Ease.h"

#include <cmath>

namespace engine {
namespace {

constexpr float PI = 3.14159265358979f;
constexpr float HALF_PI = PI * 0.5f;
constexpr float TWO_PI = PI * 2.0f;
constexpr float BACK_IN_OUT_SCALE = 1.525f;
constexpr float ELASTIC_PERIOD = 0.3f;
constexpr float ELASTIC_IN_OUT_PERIOD = 0.45f;

float OutBounce(float t, float d) {
    t /= d;
    if (t < 1 / 2.75f) return 7.5625f * t * t;
    if (t < 2 / 2.75f) {
        t -= 1.5f / 2.75f;
        return 7.5625f * t * t + 0.75f;
    }
    if (t < 2.5f / 2.75f) {
        t -= 2.25f / 2.75f;
        return 7.5625f * t * t + 0.9375f;
    }
    t -= 2.625f / 2.75f;
    return 7.5625f * t * t + 0.984375f;
}

float InBounce(float t, float d) {
    // The out curve reversed in time and flipped, so it starts at 1 - OutBounce(d, d) = 0.
    return 1 - OutBounce(d - t, d);
}

// Phase offset of the elastic sine, in seconds. An amplitude below 1 cannot reach the asin form, so the
// classic equations raise it to 1 and use a quarter period.
float ElasticPhase(float& amplitude, float period) {
    if (amplitude < 1) {
        amplitude = 1;
        return period / 4;
    }
    // This offset makes the sine equal -1 / amplitude at time 0, so the out curve starts at 1 - 1
    // = 0. The default amplitude gives about a tenth of the period. The reference parameter lets
    // the caller's wave use the raised amplitude.
    return period / TWO_PI * std::asin(1 / amplitude);
}

float Elastic(Ease ease, float t, float d, float a, float p) {
    // Both ends are returned directly, because the decaying power is still about 0.001 there and
    // would leave a small jump.
    if (t == 0) return 0;
    if (ease == Ease::InOutElastic) {
        // Time now runs from 0 to 2, and both halves give 0.5 where they meet at 1.
        t /= d * 0.5f;
        if (t == 2) return 1;
        if (p == 0) p = d * ELASTIC_IN_OUT_PERIOD;
        float s = ElasticPhase(a, p);
        if (t < 1) {
            t -= 1;
            return -0.5f * (a * std::pow(2.0f, 10 * t) * std::sin((t * d - s) * TWO_PI / p));
        }
        t -= 1;
        return a * std::pow(2.0f, -10 * t) * std::sin((t * d - s) * TWO_PI / p) * 0.5f + 1;
    }
    t /= d;
    if (t == 1) return 1;
    if (p == 0) p = d * ELASTIC_PERIOD;
    float s = ElasticPhase(a, p);
    if (ease == Ease::InElastic) {
        // Moves t to [-1, 0], so the power grows from 2^-10 to 1 and the swings widen towards the
        // end.
        t -= 1;
        return -(a * std::pow(2.0f, 10 * t) * std::sin((t * d - s) * TWO_PI / p));
    }
    return a * std::pow(2.0f, -10 * t) * std::sin((t * d - s) * TWO_PI / p) + 1;
}

// The classic equations with time in seconds; t is already inside [0, d] and d > 0.
float Classic(Ease ease, float t, float d, float s, float period) {
    switch (ease) {
        case Ease::Unset:
        case Ease::OutQuad:
            t /= d;
            return -t * (t - 2);
        case Ease::InSine:
            return -std::cos(t / d * HALF_PI) + 1;
        case Ease::OutSine:
            return std::sin(t / d * HALF_PI);
        case Ease::InOutSine:
            return -0.5f * (std::cos(PI * t / d) - 1);
        case Ease::InQuad:
            t /= d;
            return t * t;
        case Ease::InOutQuad:
            // The in-out eases scale time to 0..2: the first half is the in curve at half height,
            // the second continues from 0.5 up to 1.
            t /= d * 0.5f;
            if (t < 1) return 0.5f * t * t;
            t -= 1;
            return -0.5f * (t * (t - 2) - 1);
        case Ease::InCubic:
            t /= d;
            return t * t * t;
        case Ease::OutCubic:
            t = t / d - 1;
            return t * t * t + 1;
        case Ease::InOutCubic:
            t /= d * 0.5f;
            if (t < 1) return 0.5f * t * t * t;
            // With t in [-1, 0] the cube reaches 0 at the end, giving 0.5 * 2 = 1.
            t -= 2;
            return 0.5f * (t * t * t + 2);
        case Ease::InQuart:
            t /= d;
            return t * t * t * t;
        case Ease::OutQuart:
            t = t / d - 1;
            return -(t * t * t * t - 1);
        case Ease::InOutQuart:
            t /= d * 0.5f;
            if (t < 1) return 0.5f * t * t * t * t;
            t -= 2;
            return -0.5f * (t * t * t * t - 2);
        case Ease::InQuint:
            t /= d;
            return t * t * t * t * t;
        case Ease::OutQuint:
            t = t / d - 1;
            return t * t * t * t * t + 1;
        case Ease::InOutQuint:
            t /= d * 0.5f;
            if (t < 1) return 0.5f * t * t * t * t * t;
            t -= 2;
            return 0.5f * (t * t * t * t * t + 2);
        // Expo is pinned at both ends: the raw curve misses 0 (in) and 1 (out) by about 0.001.
        case Ease::InExpo:
            if (t == 0) return 0;
            if (t == d) return 1;
            return std::pow(2.0f, 10 * (t / d - 1));
        case Ease::OutExpo:
            if (t == 0) return 0;
            if (t == d) return 1;
            return -std::pow(2.0f, -10 * t / d) + 1;
        case Ease::InOutExpo:
            if (t == 0) return 0;
            if (t == d) return 1;
            t /= d * 0.5f;
            if (t < 1) return 0.5f * std::pow(2.0f, 10 * (t - 1));
            return 0.5f * (-std::pow(2.0f, -10 * (t - 1)) + 2);
        case Ease::InCirc:
            t /= d;
            // The root needs t no greater than 1, which the clamp in Evaluate ensures.
            return -(std::sqrt(1 - t * t) - 1);
        case Ease::OutCirc:
            t = t / d - 1;
            return std::sqrt(1 - t * t);
        case Ease::InOutCirc:
            t /= d * 0.5f;
            if (t < 1) return -0.5f * (std::sqrt(1 - t * t) - 1);
            t -= 2;
            return 0.5f * (std::sqrt(1 - t * t) + 1);
        case Ease::InElastic:
        case Ease::OutElastic:
        case Ease::InOutElastic:
            return Elastic(ease, t, d, s, period);
        case Ease::InBack:
            t /= d;
            // Below zero while t < s / (s + 1), about 0.63 for the default overshoot, and exactly
            // 1 at t = 1 whatever s is, rounding aside.
            return t * t * ((s + 1) * t - s);
        case Ease::OutBack:
            t = t / d - 1;
            return t * t * ((s + 1) * t + s) + 1;
        case Ease::InOutBack:
            // Scaled before the split so both halves use the same overshoot; 1.70158 becomes about
            // 2.595.
            s *= BACK_IN_OUT_SCALE;
            t /= d * 0.5f;
            if (t < 1) return 0.5f * (t * t * ((s + 1) * t - s));
            t -= 2;
            return 0.5f * (t * t * ((s + 1) * t + s) + 2);
        case Ease::InBounce:
            return InBounce(t, d);
        case Ease::OutBounce:
            return OutBounce(t, d);
        case Ease::InOutBounce:
            // Each half plays a full bounce at double speed and half height, meeting at 0.5.
            if (t < d * 0.5f) return InBounce(t * 2, d) * 0.5f;
            return OutBounce(t * 2 - d, d) * 0.5f + 0.5f;
        case Ease::Linear:
        // Leaves the switch for the linear return below, as does a value outside the enumeration.
        case Ease::INTERNAL_Custom:
            break;
    }
    return t / d;
}

}  // namespace

float Evaluate(Ease ease, float time, float duration, float overshootOrAmplitude, float period) {
    // The negated comparison is also true for NaN, so no equation divides by a zero or NaN
    // duration.
    if (!(duration > 0)) return 1;
    if (!(time > 0)) time = 0;  // Also catches NaN.
    if (time > duration) time = duration;
    if (!std::isfinite(overshootOrAmplitude)) overshootOrAmplitude = DEFAULT_OVERSHOOT_OR_AMPLITUDE;
    // The default of 0 tells Elastic to derive the period from the duration.
    if (!(period > 0) || !std::isfinite(period)) period = DEFAULT_PERIOD;
    return Classic(ease, time, duration, overshootOrAmplitude, period);
}

float Evaluate(const AnimationCurve& curve, float time, float duration) {
    if (curve.Keys().empty()) return 0;
    float fraction = Evaluate(Ease::Linear, time, duration);
    // With the last key at time 2, halfway through the duration reads the curve at 1. A duration
    // that is not positive gives fraction 1, hence the last key's value.
    return curve.Evaluate(fraction * curve.LastKeyTime());
}

}  // namespace engine
