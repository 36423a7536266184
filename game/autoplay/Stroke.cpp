/*
 * Turns a planned route into pointer frames and forecasts the trail they leave. The route is cut
 * into evenly paced world points; each is probed with a ray, and what the ray hits decides whether
 * the trail grows, a bridge is shown or the stroke fails. The set of shown bridges comes in from
 * earlier strokes, can grow during a crowd's stroke and leaves in the result. A stroke given up
 * midway keeps its problem text and the frames so far, but no trail points.
 */
#include "game/autoplay/Stroke.h"

#include <cmath>
#include <cstdio>

#include "engine/core/GameObject.h"
#include "game/board/colorPoint_Manager.h"
#include "game/crowd/Crowd.h"
#include "game/obstacles/ObstacleController.h"
#include "game/trail/Trail.h"

namespace trailtown::autoplay {

using engine::Vector2;
using engine::Vector3;

namespace {

std::string Where(Vector3 p) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "(%.1f, %.1f)", p.x, p.z);
    return buf;
}

// The trail's rules for taking a point, mirrored: spacing from the last point, the cap on dragged points.
struct TrailMirror {
    // Not empty at any time: both builders seed it with the owner's start, and back() below relies
    // on that.
    std::vector<Vector3> points;
    float spacing;
    bool TakeIfFarEnough(Vector3 p) {
        if (Vector3::Distance(points.back(), p) < spacing) return false;
        points.push_back(p);
        return true;
    }
    // The start is in the count, so <= lets in MaxSegments more points after it.
    bool UnderCap() const { return static_cast<int>(points.size()) <= Trail::MaxSegments; }
};

}  // namespace

std::vector<Vector3> StrokeBuilder::AimPoints(const Route& route, float pace) const {
    std::vector<Vector3> out;
    const float y = board_.planeY + 0.01f;
    const auto& c = route.corners;
    if (c.size() < 2) return out;
    const std::size_t last = c.size() - 1;
    // Distance to the next aim, carried across corners to keep the pace even. With pace 0.5 and a
    // first leg of 1.2, aims fall at 0.5 and 1.0, t stops at 1.5 and the next leg starts at 0.3:
    // 0.2 before the corner plus 0.3 after it.
    float carry = pace;
    for (std::size_t i = 0; i < last; ++i) {
        Vector2 a = c[i], b = c[i + 1];
        float len = Vector2::Distance(a, b);
        Vector2 dir = len > 0 ? (b - a) / len : Vector2{};
        float t = carry;
        // Stops just short of the corner, so that a key corner added below does not get a second
        // aim on the same spot. The pace must be above zero, or t would not advance.
        for (; t < len - 1e-3f; t += pace) {
            Vector2 p = a + dir * t;
            out.push_back({p.x, y, p.y});
        }
        carry = t - len;
        // The paint point and the end need an aim exactly on them whatever the pace, and spacing
        // restarts there; other corners may be cut.
        bool key = i + 1 == last || static_cast<int>(i + 1) == route.paintCorner;
        if (key) {
            out.push_back({b.x, y, b.y});
            carry = pace;
        }
    }
    return out;
}

bool StrokeBuilder::FindPressPixel(int owner, Vector3 boxCentre, Vector2& pixel) const {
    // The box's middle first, then around it, until the ray lands on the owner itself.
    const Vector3 offsets[] = {{0, 0, 0},      {0, 0.2f, 0},  {0.25f, 0, 0},
                               {-0.25f, 0, 0}, {0, 0, 0.25f}, {0, 0, -0.25f}};
    for (Vector3 o : offsets) {
        ProbeHit hit = probe_.AtWorld(boxCentre + o);
        if (!hit.object) continue;
        // The bulldozer is sorted out first because its owner value, -1, is no index into the
        // crowds.
        bool mine =
            owner == DOZER
                ? hit.Tagged(tags::BULLDOZER) && hit.object->GetComponentInParent<ObstacleController>()
                : hit.Tagged(tags::CAR) && hit.object->GetComponentInParent<Crowd>() ==
                                               board_.crowds[static_cast<std::size_t>(owner)].crowd.Get();
        if (mine) {
            pixel = hit.pixel;
            return true;
        }
    }
    return false;
}

Stroke StrokeBuilder::ForCrowd(int crowd, const Route& route, float pace, std::uint32_t shownBefore) const {
    const CrowdInfo& info = board_.crowds[static_cast<std::size_t>(crowd)];
    Stroke s;
    s.owner = crowd;
    s.pace = pace;
    s.bridgesShown = shownBefore;
    if (!FindPressPixel(crowd, info.boxCentre, s.pressPixel)) {
        s.problem = "cannot be pressed: something covers it";
        return s;
    }
    TrailMirror trail{{{info.start.x, board_.planeY, info.start.z}}, info.spacing};
    bool paint = false, parked = false;
    for (Vector3 aim : AimPoints(route, pace)) {
        ProbeHit hit = probe_.AtWorld(aim);
        if (!hit.onScreen) {
            s.problem = "its route leaves the screen at " + Where(aim);
            return s;
        }
        StrokeFrame frame{hit.pixel, -1};
        // A tile shown by this or an earlier trail is ground, though it is still hidden now.
        std::optional<CellIndex> cell = grid_.CellOf({aim.x, aim.z});
        int tile = cell ? grid_.At(*cell).bridge : -1;
        // A button hit goes to its own branch even over a shown tile; outside the grid there is no
        // tile.
        bool onShownTile = tile >= 0 && ((s.bridgesShown >> tile) & 1u) && !hit.Tagged(tags::TILE_BTN);
        if (onShownTile) {
            // Takes the aim, not the hit: a ray cannot land on a tile that is still hidden.
            if (trail.UnderCap()) trail.TakeIfFarEnough(aim);
        } else if (hit.Tagged(tags::PARKING)) {
            if (hit.object == info.parkingObject.Get()) {
                // Neither spacing nor the cap applies here, so even a full trail gets its end.
                // Another crowd's parking adds a frame but no point.
                trail.points.push_back(hit.point);
                trail.points.push_back(info.parking);
                parked = true;
            }
        } else if (hit.Tagged(tags::PAINT)) {
            auto* point = hit.object->GetComponent<colorPoint_Manager>();
            // Paint of another colour still adds its point but leaves this false; once the right
            // colour is met, later paint adds nothing.
            if (!paint) {
                paint = point && point->colorType == info.color;
                trail.TakeIfFarEnough(hit.point);
            }
        } else if (hit.Tagged(tags::TILE_BTN)) {
            // The mask holds 32 bits, hence the limit. The bit is set at once, so this bridge's
            // tiles count as ground for the rest of the same stroke.
            for (std::size_t b = 0; b < board_.bridges.size() && b < 32; ++b)
                if (board_.bridges[b].button.Get() == hit.object && !((s.bridgesShown >> b) & 1u)) {
                    s.bridgesShown |= 1u << b;
                    frame.waitForBridge = static_cast<int>(b);
                }
        } else if (hit.Tagged(tags::BASE)) {
            s.problem = "its route touches forbidden ground at " + Where(aim);
            return s;
        } else if (hit.Tagged(tags::PLANE)) {
            if (trail.UnderCap()) trail.TakeIfFarEnough(hit.point);
        }
        s.drags.push_back(frame);
        // The frame was stored first, so the release lands on the parking.
        if (parked) break;
    }
    s.points = std::move(trail.points);
    if (!parked)
        s.problem = "its route does not reach its parking";
    else if (!paint)
        s.problem = "its route reaches the parking before a paint point of its colour";
    return s;
}

// Simpler than a crowd's stroke: only plane hits extend the trail, and buttons are not looked at,
// so bridgesShown leaves as it came.
Stroke StrokeBuilder::ForDozer(const Route& route, float pace, std::uint32_t shownBefore) const {
    Stroke s;
    s.owner = DOZER;
    s.pace = pace;
    s.bridgesShown = shownBefore;
    if (!board_.dozer) {
        s.problem = "there is no bulldozer";
        return s;
    }
    if (!FindPressPixel(DOZER, board_.dozer->boxCentre, s.pressPixel)) {
        s.problem = "the bulldozer cannot be pressed";
        return s;
    }
    TrailMirror trail{{{board_.dozer->start.x, board_.planeY, board_.dozer->start.z}}, board_.dozer->spacing};
    for (Vector3 aim : AimPoints(route, pace)) {
        ProbeHit hit = probe_.AtWorld(aim);
        if (!hit.onScreen) {
            s.problem = "the bulldozer's route leaves the screen at " + Where(aim);
            return s;
        }
        if (hit.Tagged(tags::BASE)) {
            s.problem = "the bulldozer's route touches forbidden ground at " + Where(aim);
            return s;
        }
        if (hit.Tagged(tags::PLANE) && trail.UnderCap()) trail.TakeIfFarEnough(hit.point);
        s.drags.push_back({hit.pixel, -1});
    }
    // Without a drag the release lands on the bulldozer itself.
    if (s.drags.empty()) s.drags.push_back({s.pressPixel, -1});
    s.points = std::move(trail.points);
    return s;
}

}  // namespace trailtown::autoplay
