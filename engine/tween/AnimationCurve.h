// Key-framed curves for custom easing: cubic Hermite between keys, held flat outside them.
#pragma once

#include <span>
#include <vector>

namespace engine {

struct Keyframe {
    float time = 0;
    float value = 0;
    float inTangent = 0;   // Slope arriving at the key.
    float outTangent = 0;  // Slope leaving the key.
};

class AnimationCurve {
public:
    AnimationCurve() = default;
    // Keys are sorted by time; keys with a non-finite time are dropped.
    explicit AnimationCurve(std::vector<Keyframe> keys);

    // Value at `time`: the first key's value before it, the last key's value after it, and a cubic Hermite
    // between neighbours. An infinite tangent on either side of a span holds the earlier value (a step).
    // Empty curve: 0. NaN time: the first key's value.
    float Evaluate(float time) const;

    std::span<const Keyframe> Keys() const { return keys_; }
    // 0 for an empty curve.
    float LastKeyTime() const { return keys_.empty() ? 0.0f : keys_.back().time; }

private:
    std::vector<Keyframe> keys_;
};

}  // namespace engine
