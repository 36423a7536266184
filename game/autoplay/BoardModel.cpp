/*
 * Turns collider shapes into flat boxes, tests whether two of them share ground, and words the
 * board's contents for reports. In the 2D vectors here x is world x and y is world z, so y is
 * never height. Overlap rejects distant pairs by their enclosing circles first and only then
 * compares the turned boxes exactly.
 */
#include "game/autoplay/BoardModel.h"

#include <algorithm>
#include <cmath>

namespace trailtown::autoplay {

using engine::Vector2;

namespace {

struct Axes {
    Vector2 x, z;  // the box's own axes in world x, z
};

// Both axes are unit length. At a yaw of 90 degrees c is 0 and s is 1, so the box's z axis becomes
// (1, 0), which is world +x.
Axes AxesOf(const GroundBox& b) {
    float c = std::cos(b.yaw), s = std::sin(b.yaw);
    // yaw turns +z towards +x, as a rotation about +y does.
    return {{c, -s}, {s, c}};
}

float Dot(Vector2 a, Vector2 b) {
    return a.x * b.x + a.y * b.y;
}

// Half the length of the box's shadow on a line along `axis`, which must be unit length. Half
// sizes 1 and 2 at yaw 0 give 2 along world z.
float ProjectedRadius(const GroundBox& b, const Axes& axes, Vector2 axis) {
    return b.half.x * std::abs(Dot(axes.x, axis)) + b.half.y * std::abs(Dot(axes.z, axis));
}

}  // namespace

bool Overlap(const GroundBox& a, const GroundBox& b) {
    Vector2 d = b.centre - a.centre;
    float reach = Reach(a) + Reach(b);
    if (Dot(d, d) > reach * reach) return false;
    Axes aa = AxesOf(a), ba = AxesOf(b);
    // Two rectangles are apart exactly when their shadows are apart along one of their four side
    // directions. The strict comparison makes boxes that just touch overlap.
    for (Vector2 axis : {aa.x, aa.z, ba.x, ba.z})
        if (std::abs(Dot(d, axis)) > ProjectedRadius(a, aa, axis) + ProjectedRadius(b, ba, axis))
            return false;
    return true;
}

float Reach(const GroundBox& b) {
    return b.half.Magnitude();
}

// A mirrored scale can make an extent negative, which would break the radius sums, hence the
// absolute values.
GroundBox BoxAround(engine::Vector3 centre, engine::Vector3 halfExtents, float yaw) {
    return {{centre.x, centre.z}, {std::abs(halfExtents.x), std::abs(halfExtents.z)}, yaw};
}

std::vector<std::string> Board::Mechanics() const {
    std::vector<std::string> out;
    if (!cars.empty()) out.push_back("cars");
    if (dozer) out.push_back("bulldozer");
    if (!bridges.empty()) out.push_back("bridges");
    if (gates > 0) out.push_back("gates");
    bool bombs = std::any_of(blocks.begin(), blocks.end(),
                             [](const BlockInfo& b) { return b.kind == BlockKind::Bomb; });
    bool obstacles = std::any_of(blocks.begin(), blocks.end(),
                                 [](const BlockInfo& b) { return b.kind == BlockKind::Obstacle; });
    if (bombs) out.push_back("bombs");
    if (obstacles) out.push_back("obstacles");
    return out;
}

// Takes a zero-based index and prints it from one. An index outside the list still gives a name,
// with "?" for the colour.
std::string Board::CrowdName(int index) const {
    std::string colour = index >= 0 && index < static_cast<int>(crowds.size())
                             ? ColorTypeName(crowds[static_cast<std::size_t>(index)].color)
                             : std::string("?");
    return "crowd " + std::to_string(index + 1) + " (" + colour + ")";
}

}  // namespace trailtown::autoplay
