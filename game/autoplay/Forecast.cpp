/*
 * Turns drawn trails and fixed routes into poses sampled every FORECAST_STEP, then steps two such
 * motions through time to see whether and where their ground boxes overlap. The builders for
 * crowd, bulldozer and car each fill a Motion, whose pose list is read-only from then on and can
 * be shared between copies. Compare asks BoxAt for both boxes at each moment and keeps the
 * smallest gap it has seen.
 */
#include "game/autoplay/Forecast.h"

#include <algorithm>
#include <cmath>

#include "engine/tween/Ease.h"
#include "engine/tween/Path.h"
#include "engine/tween/SpeedBased.h"
#include "engine/tween/Spline.h"

namespace trailtown::autoplay {

using engine::Vector2;
using engine::Vector3;

namespace {

// A direction with almost no length on the ground has no usable angle, so the caller's last yaw is
// kept and a mover does not snap round where it stands still. Yaw 0 faces +z and a quarter turn
// faces +x.
float YawAlong(Vector3 d, float fallback) {
    if (d.x * d.x + d.z * d.z < 1e-10f) return fallback;
    return std::atan2(d.x, d.z);
}

// The walk of a crowd or the drive of the bulldozer: a spline through the trail with doubled ends.
std::vector<Pose> WalkPoses(const std::vector<Vector3>& points, float y, float duration, engine::Ease ease,
                            float startYaw) {
    // The trail must have at least one point, since its front and back are read here.
    std::vector<Vector3> entries;
    entries.reserve(points.size() + 2);
    entries.push_back({points.front().x, y, points.front().z});
    for (const Vector3& p : points)
        entries.push_back({p.x, y, p.z});
    entries.push_back({points.back().x, y, points.back().z});
    engine::Spline spline(entries);
    std::vector<Pose> out;
    float yaw = startYaw;
    // Rounding up and capping t at duration puts the last sample on the end of the walk: 0.05 s
    // takes 3 steps and gives 4 poses, at 0, 0.02, 0.04 and 0.05 s.
    int steps = std::max(1, static_cast<int>(std::ceil(duration / FORECAST_STEP)));
    for (int k = 0; k <= steps; ++k) {
        float t = std::min(duration, static_cast<float>(k) * FORECAST_STEP);
        float f = engine::Evaluate(ease, t, duration);
        Vector3 p = spline.PointAt(f);
        yaw = YawAlong(spline.DirectionAt(f), yaw);
        out.push_back({p.x, p.z, yaw});
    }
    return out;
}

// A speed-based route with its look-ahead facing; `stop` may end it early at a sample.
template <class Stop>
std::vector<Pose> RoutePoses(Vector3 start, const RouteInfo& route, float startYaw, Stop stop,
                             bool& stopped) {
    engine::Path path(start, route.wayPoints, {route.type, false, 10});
    float duration = engine::SpeedBasedDuration(path.Length(), route.speed);
    std::vector<Pose> out;
    float yaw = startYaw;
    int steps = std::max(1, static_cast<int>(std::ceil(duration / FORECAST_STEP)));
    stopped = false;
    for (int k = 0; k <= steps; ++k) {
        float t = std::min(duration, static_cast<float>(k) * FORECAST_STEP);
        // The raw parameter is looked up from the share of distance covered, so equal times cover
        // equal lengths. A zero duration goes straight to the end instead of dividing by zero.
        float raw = path.RawFromDistanceFraction(duration > 0 ? t / duration : 1);
        Vector3 p = path.PointAtRaw(raw);
        yaw = YawAlong(path.LookAheadPoint(raw, 0.001f) - p, yaw);
        // Stored before the test, so the pose that stops the route is kept as the last one.
        out.push_back({p.x, p.z, yaw});
        if (stop(out.back())) {
            stopped = true;
            break;
        }
    }
    return out;
}

// The offset turns with the same yaw convention as YawAlong: at a quarter turn, 1 along the
// mover's own z becomes 1 along world x.
GroundBox BoxFor(const Motion& m, const Pose& p, float inflate) {
    float c = std::cos(p.yaw), s = std::sin(p.yaw);
    Vector2 offset{m.boxOffset.x * c + m.boxOffset.z * s, -m.boxOffset.x * s + m.boxOffset.z * c};
    return {Vector2{p.x, p.z} + offset, {m.half.x + inflate, m.half.y + inflate}, p.yaw};
}

// Starts inside out, so the first Add sets both corners.
struct Extent {
    Vector2 lo{1e9f, 1e9f}, hi{-1e9f, -1e9f};
    void Add(const Pose& p) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.z)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.z)};
    }
};

// The rest pose counts as well, because BoxAt reports it for the time before moveStart.
Extent ExtentOf(const Motion& m) {
    Extent e;
    e.Add(m.rest);
    if (m.moving)
        for (const Pose& p : *m.moving)
            e.Add(p);
    return e;
}

// How far apart two movers' whole sweeps are along x or z; the clearance is at least this less their reach.
float Separation(const Extent& a, const Extent& b) {
    return std::max({b.lo.x - a.hi.x, a.lo.x - b.hi.x, b.lo.y - a.hi.y, a.lo.y - b.hi.y});
}

// Radius of a circle round the pose that holds the inflated box at any yaw: half its diagonal plus
// the offset's length. Final half sizes of 0.3 and 0.4 without an offset give 0.5.
float Reach(const Motion& m, float inflate) {
    return Vector2{m.half.x + inflate, m.half.y + inflate}.Magnitude() +
           Vector2{m.boxOffset.x, m.boxOffset.z}.Magnitude();
}

}  // namespace

float Motion::MoveEnd() const {
    return moveStart + (moving && !moving->empty() ? static_cast<float>(moving->size() - 1) * step : 0.0f);
}

// Waiting movers give their rest box; during the move the pose is blended between the two nearest
// samples. With moveStart 1 and step 0.02, t = 1.05 gives k = 2.5, halfway between poses 2 and 3.
std::optional<GroundBox> Motion::BoxAt(float t, float inflate) const {
    if (t < moveStart || !moving || moving->empty()) return BoxFor(*this, rest, inflate);
    float k = (t - moveStart) / step;
    std::size_t i = static_cast<std::size_t>(k);
    if (i + 1 >= moving->size()) {
        // The tolerance lets a mover that vanishes still be seen at its last pose when rounding
        // puts t a hair past it.
        if (i + 1 == moving->size() && k - static_cast<float>(i) < 1e-3f)
            return BoxFor(*this, moving->back(), inflate);
        if (!staysAtEnd) return std::nullopt;
        return BoxFor(*this, moving->back(), inflate);
    }
    const Pose& a = (*moving)[i];
    const Pose& b = (*moving)[i + 1];
    float f = k - static_cast<float>(i);
    // Takes the shorter way round: from yaw 3.0 to -3.0 the turn is about 0.28, not -6.
    float dy = std::remainder(b.yaw - a.yaw, 6.2831853f);
    return BoxFor(*this, {a.x + (b.x - a.x) * f, a.z + (b.z - a.z) * f, a.yaw + dy * f}, inflate);
}

float WalkSeconds(const CrowdInfo& crowd, std::size_t points) {
    return crowd.speed > 0 ? static_cast<float>(points) / crowd.speed : 0.0f;
}

Motion CrowdMotion(const CrowdInfo& crowd, const std::vector<Vector3>& points) {
    Motion m;
    m.half = crowd.half;
    m.rest = {crowd.start.x, crowd.start.z, 0};
    if (points.empty()) {
        m.staysAtEnd = true;
        return m;
    }
    // staysAtEnd stays false here, so the crowd is gone after its last pose, while one without a
    // trail stands at its start for good.
    m.moving = std::make_shared<const std::vector<Pose>>(
        WalkPoses(points, crowd.start.y, WalkSeconds(crowd, points.size()), crowd.ease, 0));
    m.rest = m.moving->front();
    return m;
}

Motion DozerMotion(const Board& board, const std::vector<Vector3>& points) {
    Motion m;
    if (!board.dozer) return m;
    const DozerInfo& d = *board.dozer;
    m.half = d.half;
    m.staysAtEnd = true;
    m.rest = {d.start.x, d.start.z, 0};
    if (points.empty()) return m;
    float duration = d.speed > 0 ? static_cast<float>(points.size()) / d.speed : 0;
    std::vector<Pose> poses = WalkPoses(points, d.start.y, duration, d.ease, 0);
    // Touching an arm zone at any sampled pose of the trail is enough, even if the drive ends
    // elsewhere.
    bool armed = d.triggerBody;
    for (const Pose& p : poses)
        for (const GroundBox& zone : board.armZones)
            armed = armed || Overlap(BoxFor(m, p, 0), zone);
    if (armed && d.route) {
        bool unused = false;
        const Pose end = poses.back();
        std::vector<Pose> route = RoutePoses(
            {end.x, d.start.y, end.z}, *d.route, end.yaw, [](const Pose&) { return false; }, unused);
        // The route starts where the trail ended, so its first pose is skipped to avoid standing
        // there for an extra step.
        poses.insert(poses.end(), route.begin() + 1, route.end());
    }
    m.moving = std::make_shared<const std::vector<Pose>>(std::move(poses));
    return m;
}

Motion CarMotion(const Board& board, const CarInfo& car, float startTime) {
    Motion m;
    m.half = car.half;
    m.boxOffset = car.boxOffset;
    m.rest = {car.start.x, car.start.z, car.yaw};
    m.moveStart = startTime;
    bool stopped = false;
    // Reads half and boxOffset from m, so both must be set before the route is sampled.
    auto touchesFinish = [&](const Pose& p) {
        GroundBox box = BoxFor(m, p, 0);
        return std::any_of(board.finishes.begin(), board.finishes.end(),
                           [&](const GroundBox& f) { return Overlap(box, f); });
    };
    m.moving = std::make_shared<const std::vector<Pose>>(
        RoutePoses(car.start, car.route, car.yaw, touchesFinish, stopped));
    m.finishes = stopped;
    m.staysAtEnd = !stopped;
    return m;
}

// The samples do not depend on the start time, so only moveStart changes and the pose list is
// shared, not rebuilt.
Motion Restarted(const Motion& car, float startTime) {
    Motion m = car;
    m.moveStart = startTime;
    return m;
}

Meeting Compare(const Motion& a, const Motion& b, float inflate) {
    Meeting out;
    out.margin = MARGIN_CAP;
    float ra = Reach(a, inflate), rb = Reach(b, inflate);
    // If the sweeps are further apart than both reaches, no moment can bring the boxes together,
    // and this lower bound replaces the stepping.
    float apart = Separation(ExtentOf(a), ExtentOf(b)) - ra - rb;
    if (apart > 0) {
        out.margin = std::min(MARGIN_CAP, apart);
        return out;
    }
    float endA = a.staysAtEnd ? 1e9f : a.MoveEnd();
    float endB = b.staysAtEnd ? 1e9f : b.MoveEnd();
    float end = std::min(endA, endB);
    // When neither mover leaves, nothing changes after the later one stops, so one step beyond
    // that is enough. Otherwise the check ends when the first of them is gone.
    if (end >= 1e9f) end = std::max(a.MoveEnd(), b.MoveEnd()) + a.step;
    for (float t = 0; t <= end + 1e-4f; t += a.step) {
        std::optional<GroundBox> ba = a.BoxAt(t, inflate), bb = b.BoxAt(t, inflate);
        if (!ba || !bb) continue;
        // Centres 2.0 apart with reaches 0.5 and 0.6 leave 0.9. The circles are wider than the
        // boxes, so a negative gap is not yet a meeting; Overlap decides that.
        float gap = Vector2::Distance(ba->centre, bb->centre) - ra - rb;
        out.margin = std::min(out.margin, gap);
        if (Overlap(*ba, *bb)) {
            out.meets = true;
            out.time = t;
            out.where = (ba->centre + bb->centre) * 0.5f;
            return out;
        }
    }
    return out;
}

Meeting CompareStatic(const Motion& a, const GroundBox& box, float inflate) {
    // Without moving poses BoxAt returns the rest box at every time, so Compare needs no special
    // case for blocks.
    Motion still;
    still.half = {box.half.x - inflate, box.half.y - inflate};
    still.rest = {box.centre.x, box.centre.y, box.yaw};
    still.staysAtEnd = true;
    // The static box is not inflated twice: `a` carries the whole margin.
    Meeting m = Compare(a, still, inflate);
    return m;
}

}  // namespace trailtown::autoplay
