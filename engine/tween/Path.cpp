/*
 * Reduces a start and way-points to a list of finite points and answers position queries along
 * them. The constructor first fills points_ (and controls_ for Bezier) and only then measures
 * length, because measuring evaluates those points: Linear sums straight distances, while curves
 * sample CurveAt into an ArcLengthTable. Queries turn a length fraction into raw p, and PointAtRaw
 * clamps p before handing it to LinearAt or CurveAt, which count on at least two points.
 */
#include "engine/tween/Path.h"

#include <algorithm>
#include <cmath>

#include "engine/tween/CatmullRom.h"
#include "engine/tween/CubicBezier.h"

namespace engine {
namespace {

bool IsFinite(Vector3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

bool SamePoint(Vector3 a, Vector3 b) {
    // The limit is a squared distance, so 1e-10 means closer than 0.00001 units.
    return (a - b).SqrMagnitude() < Path::SAME_POINT_SQR_DISTANCE;
}

// Segment index and local parameter for p split evenly over `segments` segments.
int SegmentOf(float p, int segments, float& local) {
    float scaled = p * static_cast<float>(segments);
    // p = 1 floors to `segments`, one too many, so the min keeps it in the last segment with local
    // 1. With 4 segments, p = 0.6 scales to 2.4: segment 2, local 0.4. A p just past 1 gives a
    // local just past 1, which extrapolates the last segment. p must not be negative, or the index
    // would be too.
    int segment = std::min(static_cast<int>(std::floor(scaled)), segments - 1);
    local = scaled - static_cast<float>(segment);
    return segment;
}

}  // namespace

Path::Path(Vector3 start, std::span<const Vector3> wayPoints, PathOptions options)
    : type_(options.type), closed_(options.closed) {
    if (type_ != PathType::Linear && type_ != PathType::CatmullRom && type_ != PathType::CubicBezier) {
        Note(PathIssue::UnknownType);
        // The queries branch on type_, so the fallback has to be stored and not just reported.
        type_ = PathType::Linear;
    }
    if (wayPoints.empty()) Note(PathIssue::NoWayPoints);
    bool useStart = IsFinite(start);
    if (!useStart) Note(PathIssue::NonFiniteValue);

    if (type_ == PathType::CubicBezier) {
        BuildBezier(start, useStart, wayPoints);
    } else {
        BuildThrough(start, useStart, wayPoints);
    }
    // Without a segment there is nothing to measure; length_ stays 0 and the queries answer from
    // points_ without touching the distance tables.
    if (points_.size() < 2) {
        Note(PathIssue::ZeroLength);
        return;
    }

    if (type_ == PathType::Linear) {
        linearDistance_.reserve(points_.size());
        linearDistance_.push_back(0.0f);
        for (size_t i = 1; i < points_.size(); ++i) {
            linearDistance_.push_back(linearDistance_.back() + Vector3::Distance(points_[i - 1], points_[i]));
        }
        length_ = linearDistance_.back();
    } else {
        int resolution = std::clamp(options.resolution, 1, MAX_RESOLUTION);
        int samples = static_cast<int>(points_.size()) * resolution;
        // Sampling calls CurveAt on this half-built object, so type_, closed_, points_ and
        // controls_ must be final by now.
        arcLength_ = ArcLengthTable(samples, [this](float p) { return CurveAt(p); });
        length_ = arcLength_.Length();
    }
    // The negated test reports a NaN length as well.
    if (!(length_ > 0.0f)) Note(PathIssue::ZeroLength);
}

void Path::Note(PathIssue issue) {
    // The first issue wins, so the order of the checks decides what is reported: an empty
    // way-point list hides a non-finite start.
    if (issue_ == PathIssue::None) issue_ = issue;
}

void Path::BuildThrough(Vector3 start, bool useStart, std::span<const Vector3> wayPoints) {
    points_.reserve(wayPoints.size() + 2);
    if (useStart) points_.push_back(start);
    bool first = true;
    for (Vector3 point : wayPoints) {
        if (!IsFinite(point)) {
            Note(PathIssue::NonFiniteValue);
            continue;
        }
        // Only the first way-point can merge with the start; later repeats are the caller's shape.
        bool merge = first && useStart && SamePoint(point, start);
        // A skipped non-finite point leaves `first` set, so the first finite way-point is the one
        // compared with the start.
        first = false;
        if (!merge) points_.push_back(point);
    }
    if (closed_ && points_.size() >= 2) points_.push_back(points_.front());
}

// Keeps controls_ at two entries per segment, which BezierAt relies on when it reads 2 * seg and 2
// * seg + 1. A target that only begins the path must therefore leave its controls out.
void Path::BuildBezier(Vector3 start, bool useStart, std::span<const Vector3> wayPoints) {
    if (wayPoints.size() % 3 != 0) Note(PathIssue::IncompleteBezierTriple);
    size_t triples = wayPoints.size() / 3;
    points_.reserve(triples + 2);
    controls_.reserve(2 * triples + 2);
    if (useStart) points_.push_back(start);
    for (size_t i = 0; i < triples; ++i) {
        Vector3 target = wayPoints[3 * i];
        Vector3 control1 = wayPoints[3 * i + 1];
        Vector3 control2 = wayPoints[3 * i + 2];
        if (!IsFinite(target) || !IsFinite(control1) || !IsFinite(control2)) {
            Note(PathIssue::NonFiniteValue);
            continue;
        }
        // Either the start was dropped and this target begins the path, or triple 0 lands on the
        // start and replaces it. If triple 0 was skipped, a later target on the start still makes
        // a segment.
        if (points_.empty() || (points_.size() == 1 && i == 0 && SamePoint(target, points_[0]))) {
            points_.assign(1, target);
            continue;
        }
        controls_.push_back(control1);
        controls_.push_back(control2);
        points_.push_back(target);
    }
    if (closed_ && points_.size() >= 2) {
        // Controls on the ends make the return leg a straight line.
        controls_.push_back(points_.back());
        controls_.push_back(points_.front());
        points_.push_back(points_.front());
    }
}

float Path::RawFromDistanceFraction(float fraction) const {
    if (type_ == PathType::Linear || points_.size() < 2) {
        if (!(fraction > 0.0f)) return 0.0f;
        return std::min(fraction, 1.0f);
    }
    return arcLength_.RawFromFraction(fraction);
}

Vector3 Path::PointAtRaw(float p) const {
    if (points_.empty()) return Vector3::Zero();
    if (points_.size() == 1) return points_[0];
    if (!(p > 0.0f)) p = 0.0f;
    p = std::min(p, type_ == PathType::Linear ? 1.0f : CURVED_LOOK_AHEAD_END);
    // Also catches a Linear p past the end, which was clamped to 1; a curve's p past 1 goes on and
    // extrapolates.
    if (p == 1.0f) return points_.back();
    return type_ == PathType::Linear ? LinearAt(p) : CurveAt(p);
}

Vector3 Path::LookAheadPoint(float rawP, float lookAhead) const {
    if (!(lookAhead >= MIN_LOOK_AHEAD)) lookAhead = MIN_LOOK_AHEAD;
    if (std::isnan(rawP)) rawP = 0.0f;
    float target = rawP + lookAhead;
    if (closed_) {
        // Drops whole turns: 0.95 + 0.1 = 1.05 becomes 0.05. A target of exactly 1 stays, as the
        // closing point is the start anyway.
        if (target > 1.0f) target -= std::floor(target);
    } else {
        target = std::min(target, type_ == PathType::Linear ? 1.0f : CURVED_LOOK_AHEAD_END);
    }
    return PointAtRaw(target);
}

Vector3 Path::LinearAt(float p) const {
    if (!(length_ > 0.0f)) return points_[0];
    float distance = p * length_;
    // linearDistance_[0] is 0 <= distance, so the first entry past it is never the first one.
    auto after = std::upper_bound(linearDistance_.begin(), linearDistance_.end(), distance);
    // For distances {0, 2, 5} and distance 3 the first larger entry is index 2, so i = 1 and local
    // = 1/3. At the full length nothing is larger, and the cap selects the last segment instead of
    // reading past the end.
    size_t i = std::min(static_cast<size_t>(after - linearDistance_.begin()) - 1, points_.size() - 2);
    float span = linearDistance_[i + 1] - linearDistance_[i];
    float local = span > 0.0f ? (distance - linearDistance_[i]) / span : 0.0f;
    return Vector3::LerpUnclamped(points_[i], points_[i + 1], local);
}

Vector3 Path::CurveAt(float p) const {
    // Linear is split off by the callers, so whatever is not Bezier here is Catmull-Rom.
    return type_ == PathType::CubicBezier ? BezierAt(p) : CatmullRomAt(p);
}

Vector3 Path::CatmullRomAt(float p) const {
    int n = static_cast<int>(points_.size());
    float u = 0.0f;
    int seg = SegmentOf(p, n - 1, u);
    Vector3 b = points_[static_cast<size_t>(seg)];
    Vector3 c = points_[static_cast<size_t>(seg + 1)];
    Vector3 a, d;
    if (seg > 0) {
        a = points_[static_cast<size_t>(seg - 1)];
    } else {
        // The closing point repeats the start, so its wrap-around neighbour is the one before it.
        a = closed_ ? points_[static_cast<size_t>(n - 2)] : points_[1];
    }
    if (seg + 2 < n) {
        d = points_[static_cast<size_t>(seg + 2)];
    } else {
        // The closing point equals points_[0], so points_[1] follows it. An open end is mirrored:
        // b = 3 and c = 5 give d = 7.
        d = closed_ ? points_[1] : c + (c - b);
    }
    return CatmullRomPoint(a, b, c, d, u);
}

Vector3 Path::BezierAt(float p) const {
    float t = 0.0f;
    size_t seg = static_cast<size_t>(SegmentOf(p, static_cast<int>(points_.size()) - 1, t));
    return CubicBezierPoint(points_[seg], controls_[2 * seg], controls_[2 * seg + 1], points_[seg + 1], t);
}

}  // namespace engine
