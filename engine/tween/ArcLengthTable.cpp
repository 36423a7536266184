#include "engine/tween/ArcLengthTable.h"

#include <algorithm>

namespace engine {

ArcLengthTable::ArcLengthTable(int sampleCount, const std::function<Vector3(float)>& pointAt) {
    sampleCount = std::max(sampleCount, 2);
    cumulative_.resize(static_cast<size_t>(sampleCount));
    float step = 1.0f / static_cast<float>(sampleCount - 1);
    Vector3 previous = pointAt(0.0f);
    float total = 0.0f;
    cumulative_[0] = 0.0f;
    for (int i = 1; i < sampleCount; ++i) {
        // The last sample sits exactly on 1 so the table spans the whole curve despite rounding.
        Vector3 point = pointAt(i == sampleCount - 1 ? 1.0f : static_cast<float>(i) * step);
        total += Vector3::Distance(previous, point);
        cumulative_[static_cast<size_t>(i)] = total;
        previous = point;
    }
}

float ArcLengthTable::RawFromFraction(float fraction) const {
    if (!(fraction > 0.0f)) return 0.0f;
    if (fraction >= 1.0f) return 1.0f;
    float total = Length();
    if (!(total > 0.0f)) return fraction;

    float target = total * fraction;
    // cumulative_[0] is 0 < target, so the first entry past target is never the first one.
    auto after = std::upper_bound(cumulative_.begin(), cumulative_.end(), target);
    size_t i = static_cast<size_t>(after - cumulative_.begin()) - 1;
    size_t last = cumulative_.size() - 1;
    if (i >= last) return 1.0f;
    float span = cumulative_[i + 1] - cumulative_[i];
    float local = span > 0.0f ? (target - cumulative_[i]) / span : 0.0f;
    return (static_cast<float>(i) + local) / static_cast<float>(last);
}

}  // namespace engine
