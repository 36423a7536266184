/*
 * Turns a route into flat coloured geometry and appends it to a mesh that may already hold other
 * routes. AppendRouteDashes measures the line, lays dashes by distance along it and ends with an
 * arrowhead; AppendFinishRing adds a band and a disc inside it. Both build on Triangle and Quad,
 * which number their indices from the current vertex count, so what is already there stays intact.
 * All marks are raised by marks.lift above the points given.
 */
#include "game/cars/RoutePreviewMesh.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace trailtown {

using engine::Vector3;

namespace {

constexpr float TWO_PI = 6.28318530718f;
// Keeps Side from dividing by almost nothing and the dash loop from standing still.
constexpr float MIN_STEP = 1e-5f;

void Triangle(engine::MeshData& m, Vector3 a, Vector3 b, Vector3 c, engine::Color color) {
    auto first = static_cast<uint32_t>(m.positions.size());
    for (Vector3 p : {a, b, c}) {
        m.positions.push_back(p);
        m.colors.push_back(color);
    }
    m.indices.insert(m.indices.end(), {first, first + 1, first + 2});
}

// The corners must go round the outline in order, because the quad is split along the diagonal
// from a to c.
void Quad(engine::MeshData& m, Vector3 a, Vector3 b, Vector3 c, Vector3 d, engine::Color color) {
    auto first = static_cast<uint32_t>(m.positions.size());
    for (Vector3 p : {a, b, c, d}) {
        m.positions.push_back(p);
        m.colors.push_back(color);
    }
    m.indices.insert(m.indices.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
}

// Level side vector of unit length for a step along the ground; zero for a step straight up or none.
Vector3 Side(Vector3 from, Vector3 to) {
    Vector3 d{to.x - from.x, 0, to.z - from.z};
    float len = std::sqrt(d.x * d.x + d.z * d.z);
    if (len < MIN_STEP) return {};
    // A step of (3, 0, 0) gives (0, 0, 1). Height is left out, so a dash on a slope keeps its full
    // width.
    return {-d.z / len, 0, d.x / len};
}

// Distance along the line at each of its points.
std::vector<float> Distances(std::span<const Vector3> line) {
    std::vector<float> at(line.size(), 0.0f);
    // Points (0, 0, 0), (3, 0, 0) and (3, 0, 4) give 0, 3 and 7.
    for (std::size_t i = 1; i < line.size(); ++i)
        at[i] = at[i - 1] + Vector3::Distance(line[i - 1], line[i]);
    return at;
}

// The line must not be empty. On the line with distances 0, 3 and 7, s = 5 falls in the second
// stretch at t = 0.5, which is (3, 0, 2). Beyond the end it gives the last point.
Vector3 PointAt(std::span<const Vector3> line, const std::vector<float>& at, float s) {
    for (std::size_t i = 1; i < line.size(); ++i)
        if (s <= at[i]) {
            float span = at[i] - at[i - 1];
            // Two equal points in a row have no span, and the test avoids dividing by zero.
            float t = span > 0 ? (s - at[i - 1]) / span : 0.0f;
            return line[i - 1] + (line[i] - line[i - 1]) * t;
        }
    return line.back();
}

}  // namespace

void AppendRouteDashes(std::span<const Vector3> line, engine::Color color, float endGap,
                       const RouteMarks& marks, engine::MeshData& out) {
    if (line.size() < 2) return;
    const std::vector<float> at = Distances(line);
    // Too short to leave the gap: the arrowhead alone, up to the end.
    const float total = at.back() > endGap + marks.arrowLength ? at.back() - endGap : at.back();
    // Written as a negation so that NaN is turned away along with zero.
    if (!(total > 0) || !std::isfinite(total)) return;
    const Vector3 up{0, marks.lift, 0};
    const float half = marks.width * 0.5f;
    // The arrowhead takes the line's last stretch; the dashes stop short of it.
    const float arrowFrom = std::max(0.0f, total - marks.arrowLength);
    const float period = std::max(marks.dash + marks.gap, MIN_STEP);
    // If dash is 0.4, gap 0.2 and arrowFrom 0.8, the dashes run from 0 to 0.4 and from 0.6 to 0.8,
    // the second cut short. On a line no longer than the arrow, arrowFrom is 0 and no dash is
    // drawn.
    for (float s = 0; s < arrowFrom; s += period) {
        float e = std::min(s + marks.dash, arrowFrom);
        // Only the two ends are looked up, so a dash across a bend cuts the corner in a straight
        // line.
        Vector3 a = PointAt(line, at, s) + up, b = PointAt(line, at, e) + up;
        Vector3 side = Side(a, b) * half;
        Quad(out, a + side, b + side, b - side, a - side, color);
    }
    Vector3 base = PointAt(line, at, arrowFrom) + up, tip = PointAt(line, at, total) + up;
    Vector3 side = Side(base, tip) * (marks.arrowWidth * 0.5f);
    Triangle(out, base + side, tip, base - side, color);
}

void AppendFinishRing(Vector3 centre, engine::Color color, const RouteMarks& marks, engine::MeshData& out) {
    // Fewer than three segments would enclose no area, and zero would divide by zero in rim.
    const int n = std::max(marks.ringSegments, 3);
    const Vector3 c = centre + Vector3{0, marks.lift, 0};
    auto rim = [&](int i, float r) {
        // For i = n the angle is a full turn, so the last segment meets the first.
        float phi = TWO_PI * static_cast<float>(i) / static_cast<float>(n);
        return c + Vector3{std::cos(phi) * r, 0, std::sin(phi) * r};
    };
    engine::Color fill = color;
    fill.a *= marks.fillAlpha;
    for (int i = 0; i < n; ++i) {
        Quad(out, rim(i, marks.ringOuter), rim(i + 1, marks.ringOuter), rim(i + 1, marks.ringInner),
             rim(i, marks.ringInner), color);
        Triangle(out, c, rim(i + 1, marks.ringInner), rim(i, marks.ringInner), fill);
    }
}

}  // namespace trailtown
