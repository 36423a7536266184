// Cumulative arc length of a curve sampled at evenly spaced raw parameters in [0, 1], so progress can be
// made uniform in distance. Built once; lookups are a binary search and never allocate.
#pragma once

#include <functional>
#include <vector>

#include "engine/math/Vector.h"

namespace engine {

class ArcLengthTable {
public:
    ArcLengthTable() = default;
    // Samples pointAt at i / (sampleCount - 1), i = 0 .. sampleCount - 1 (at least 2 samples).
    ArcLengthTable(int sampleCount, const std::function<Vector3(float)>& pointAt);

    // Length of the sampled polyline; 0 when never built.
    float Length() const { return cumulative_.empty() ? 0.0f : cumulative_.back(); }

    // Raw parameter where the polyline has covered `fraction` of its length, interpolated linearly
    // between samples. fraction is clamped to [0, 1] (NaN counts as 0); a zero-length table returns
    // the fraction itself, since every parameter gives the same point.
    float RawFromFraction(float fraction) const;

private:
    std::vector<float> cumulative_;
};

}  // namespace engine
