/*
 * Evaluates a Catmull-Rom curve by distance travelled. The constructor keeps the finite points,
 * then measures the curve by sampling PointAtRaw, so points_ must be filled first. PointAt and
 * DirectionAt turn a length fraction into a raw parameter through that table, after checking
 * HasCurve because Segments() is not positive below four points.
 */
#include "engine/tween/Spline.h"

#include <algorithm>
#include <cmath>

#include "engine/tween/CatmullRom.h"

namespace engine {
namespace {

bool IsFinite(Vector3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// Segment s runs from P[s + 1] to P[s + 2]; p is split evenly over the segments.
size_t SegmentOf(float p, int segments, float& local) {
    float scaled = p * static_cast<float>(segments);
    int segment = std::min(static_cast<int>(std::floor(scaled)), segments - 1);
    local = scaled - static_cast<float>(segment);
    return static_cast<size_t>(segment);
}

}  // namespace

Spline::Spline(std::span<const Vector3> points, int resolution) {
    points_.reserve(points.size());
    for (Vector3 point : points) {
        if (IsFinite(point)) points_.push_back(point);
    }
    if (!HasCurve()) return;
    resolution = std::clamp(resolution, 1, MAX_RESOLUTION);
    // One sample more than segments x resolution puts a sample on every segment boundary.
    arcLength_ = ArcLengthTable(Segments() * resolution + 1, [this](float p) { return PointAtRaw(p); });
}

Vector3 Spline::StartPoint() const {
    if (points_.empty()) return Vector3::Zero();
    return points_[std::min<size_t>(1, points_.size() - 1)];
}

Vector3 Spline::EndPoint() const {
    if (!HasCurve()) return StartPoint();
    return points_[points_.size() - 2];
}

Vector3 Spline::PointAt(float fraction) const {
    if (!HasCurve()) return StartPoint();
    // Returns the stored point, so rounding cannot miss the end. NaN fails this test and goes on
    // to the table.
    if (fraction >= 1.0f) return EndPoint();
    return PointAtRaw(arcLength_.RawFromFraction(fraction));
}

Vector3 Spline::DirectionAt(float fraction) const {
    if (!HasCurve()) return Vector3::Zero();
    float u = 0.0f;
    size_t s = SegmentOf(arcLength_.RawFromFraction(fraction), Segments(), u);
    return CatmullRomTangent(points_[s], points_[s + 1], points_[s + 2], points_[s + 3], u).Normalized();
}

Vector3 Spline::PointAtRaw(float p) const {
    float u = 0.0f;
    // Six points make 3 segments: p = 0.5 scales to 1.5, so s = 1 and u = 0.5, halfway from P[2]
    // to P[3]. s is at most size - 4, which keeps s + 3 in range.
    size_t s = SegmentOf(p, Segments(), u);
    return CatmullRomPoint(points_[s], points_[s + 1], points_[s + 2], points_[s + 3], u);
}

}  // namespace engine
