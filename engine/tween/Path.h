// Way-point paths for path tweens: straight, Catmull-Rom or cubic Bezier, open or closed, with a
// constant-speed mapping from eased progress to position and the look-ahead target for facing.
//
// Two parameters run from 0 (start) to 1 (end):
//   raw p      - the curve's own parameter, split evenly between segments (a segment per way-point);
//   fraction   - share of the path's length, which is what a tween's eased progress means.
// On a straight (Linear) path both are the same: it is parametrised by exact arc length.
//
// Everything is computed at construction; the queries are const, cheap and never allocate. Per frame:
//   raw = RawFromDistanceFraction(eased); position = PointAtRaw(raw);
//   rotation = FaceTarget(position, LookAheadPoint(raw, lookAhead), up, rotation)   (Orientation.h)
#pragma once

#include <span>
#include <vector>

#include "engine/math/Vector.h"
#include "engine/tween/ArcLengthTable.h"

namespace engine {

// Values match scene data.
enum class PathType { Linear = 0, CatmullRom = 1, CubicBezier = 2 };

struct PathOptions {
    PathType type = PathType::Linear;
    bool closed = false;  // Adds a return from the last point to the start.
    int resolution = 10;  // Length samples per point for the curved types, clamped to [1, 1000].
};

// First problem found in the input, for the caller to log; the path is still usable as described.
enum class PathIssue {
    None,
    NoWayPoints,             // The path is the start alone.
    NonFiniteValue,          // NaN/infinite points were left out (a Bezier triple as a whole).
    IncompleteBezierTriple,  // Way-points after the last full triple were left out.
    UnknownType,             // Treated as Linear.
    ZeroLength,              // Every point coincides: every query gives that point.
};

class Path {
public:
    static constexpr float MIN_LOOK_AHEAD = 0.0001f;
    // Curved paths look slightly past their end so the last step still has a direction.
    static constexpr float CURVED_LOOK_AHEAD_END = 1.00001f;
    static constexpr int MAX_RESOLUTION = 1000;
    // A start this close (squared distance) to the first way-point is not added in front of it.
    static constexpr float SAME_POINT_SQR_DISTANCE = 1e-10f;

    // An empty path: every point is the origin.
    Path() = default;

    // start is where the moving object stands; it is put in front of the way-points unless it already
    // coincides with the first one.
    // Linear and CatmullRom pass through every way-point. Open Catmull-Rom borrows the path's second
    // point as the neighbour before the first and extends last + (last - previous) after the end;
    // closed Catmull-Rom wraps round.
    // CubicBezier reads the way-points as triples (W, C1, C2): a segment from the previous point to W,
    // leaving along C1 and arriving along C2. When the start coincides with the first W, that W is
    // the start and its controls go unused. A closed Bezier returns to the start in a straight line.
    // A non-finite start is dropped and the path begins at its first way-point; with nothing finite
    // left every point is the origin.
    Path(Vector3 start, std::span<const Vector3> wayPoints, PathOptions options = {});

    PathType Type() const { return type_; }
    bool Closed() const { return closed_; }
    PathIssue Issue() const { return issue_; }

    // Exact for Linear; for curves the length of the sampled polyline (the one the speed mapping uses).
    float Length() const { return length_; }
    // The points the path passes through, start first (and again last when closed).
    std::span<const Vector3> Points() const { return points_; }

    // Raw p for a length fraction, clamped to [0, 1]; NaN counts as 0.
    float RawFromDistanceFraction(float fraction) const;
    // Point at raw p, clamped to [0, 1] (to CURVED_LOOK_AHEAD_END for curves, which extrapolate the last
    // segment a little); NaN counts as 0. p = 1 gives the last point exactly.
    Vector3 PointAtRaw(float p) const;
    // Constant-speed position: the point that has covered `fraction` of the length.
    Vector3 PointAtDistanceFraction(float fraction) const {
        return PointAtRaw(RawFromDistanceFraction(fraction));
    }
    // What an object at raw p faces: the point at raw p + lookAhead, with lookAhead raised to at least
    // MIN_LOOK_AHEAD (NaN too). Past the end it stops at 1 (Linear) or CURVED_LOOK_AHEAD_END (curves),
    // or wraps round to the start (closed).
    Vector3 LookAheadPoint(float rawP, float lookAhead) const;

private:
    void Note(PathIssue issue);
    void BuildThrough(Vector3 start, bool useStart, std::span<const Vector3> wayPoints);
    void BuildBezier(Vector3 start, bool useStart, std::span<const Vector3> wayPoints);
    Vector3 LinearAt(float p) const;
    Vector3 CatmullRomAt(float p) const;
    Vector3 BezierAt(float p) const;
    Vector3 CurveAt(float p) const;

    PathType type_ = PathType::Linear;
    bool closed_ = false;
    PathIssue issue_ = PathIssue::None;
    std::vector<Vector3> points_;
    std::vector<Vector3> controls_;      // Bezier: two per segment.
    std::vector<float> linearDistance_;  // Linear: distance from the start to each point.
    ArcLengthTable arcLength_;           // Curves.
    float length_ = 0.0f;
};

}  // namespace engine
