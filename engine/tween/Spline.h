// Spline moves: a Catmull-Rom curve through a point array whose first and last entries only steer the
// ends. With entries P[0] .. P[n-1] the move starts exactly on P[1], passes through P[2] .. P[n-3] and
// ends exactly on P[n-2]; P[0] and P[n-1] are never reached. Progress is uniform in distance.
// Built once; the queries are const, cheap and never allocate.
#pragma once

#include <span>
#include <vector>

#include "engine/math/Vector.h"
#include "engine/tween/ArcLengthTable.h"

namespace engine {

class Spline {
public:
    static constexpr int DEFAULT_RESOLUTION = 10;
    static constexpr int MAX_RESOLUTION = 1000;

    // An empty spline: every point is the origin.
    Spline() = default;
    // Non-finite entries are left out first. Fewer than four entries make no curve: the move stays on
    // entry 1 (on entry 0 when it is the only one, on the origin when there is none).
    // resolution: length samples per segment, clamped to [1, MAX_RESOLUTION].
    explicit Spline(std::span<const Vector3> points, int resolution = DEFAULT_RESOLUTION);

    // Length of the sampled curve from the first to the last movement point.
    float Length() const { return arcLength_.Length(); }
    // The entries after non-finite ones were left out.
    std::span<const Vector3> Points() const { return points_; }
    Vector3 StartPoint() const;
    Vector3 EndPoint() const;

    // Point after `fraction` of the length, clamped to [0, 1] (NaN counts as 0). 0 gives the start
    // point and 1 the end point exactly.
    Vector3 PointAt(float fraction) const;
    // Unit direction of travel at that point, or zero where the curve has none (no curve, or the
    // curve stops on a repeated point); a caller facing along the path then keeps its rotation.
    Vector3 DirectionAt(float fraction) const;

private:
    bool HasCurve() const { return points_.size() >= 4; }
    int Segments() const { return static_cast<int>(points_.size()) - 3; }
    Vector3 PointAtRaw(float p) const;

    std::vector<Vector3> points_;
    ArcLengthTable arcLength_;
};

}  // namespace engine
