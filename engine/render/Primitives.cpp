/*
 * Builds vertex and index arrays for simple solids and flat shapes on the CPU. Vertices go in
 * through Add, and the indices it returns are joined into triangles that wind clockwise seen from
 * the side the normals face. Box and RoundedBox walk the same six face frames; Cylinder, Sphere
 * and Capsule pass rows to a lathe; round ends come from AddCap. Vertices are duplicated where a
 * normal or uv has to break, so positions are not unique. AddCap and AddLatheRows may extend a
 * mesh that already holds other parts, so they offset their indices by the vertex count on entry.
 */
#include "engine/render/Primitives.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Mathf.h"

namespace engine::Primitives {
namespace {

// Grows the three arrays together, so that one index addresses the position, normal and uv of the
// same vertex.
uint32_t Add(MeshData& m, Vector3 p, Vector3 n, Vector2 uv) {
    m.positions.push_back(p);
    m.normals.push_back(n);
    m.uvs.push_back(uv);
    return static_cast<uint32_t>(m.positions.size() - 1);
}

// Corners in the order bottom-left, top-left, top-right, bottom-right as seen from the front.
void AddQuad(MeshData& m, uint32_t bl, uint32_t tl, uint32_t tr, uint32_t br) {
    // Both triangles share the bl-tr diagonal and the same winding. Corners passed in the opposite
    // order would make the quad face the other way.
    m.indices.insert(m.indices.end(), {bl, tl, tr, bl, tr, br});
}

// right and up are unit axes in the face's plane, so a point on the face is normal * distance +
// right * a + up * b.
struct Face {
    Vector3 normal, right, up;
};

// Right = Cross(normal, up) makes each face's (bl, tl, tr) triangle wind clockwise from outside.
Face MakeFace(Vector3 normal, Vector3 up) {
    return {normal, Vector3::Cross(normal, up), up};
}

// Built on first use, then shared. Up must not be parallel to the normal or the cross product
// would be zero, hence +Z and -Z for the top and bottom. Normal (0, 0, -1) with up (0, 1, 0) gives
// right (1, 0, 0). Callers loop to a fixed 6, so their loops and this array must change together.
const Face* CubeFaces() {
    static const Face faces[6] = {
        MakeFace({0, 0, -1}, {0, 1, 0}), MakeFace({0, 0, 1}, {0, 1, 0}), MakeFace({1, 0, 0}, {0, 1, 0}),
        MakeFace({-1, 0, 0}, {0, 1, 0}), MakeFace({0, 1, 0}, {0, 0, 1}), MakeFace({0, -1, 0}, {0, 0, -1}),
    };
    return faces;
}

Vector3 Abs(Vector3 v) {
    return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)};
}

// A ring of radius 0.5 at height y, facing up or down.
void AddCap(MeshData& m, int segments, float y, bool up) {
    Vector3 n = up ? Vector3::Up() : Vector3::Down();
    uint32_t centre = Add(m, {0, y, 0}, n, {0.5f, 0.5f});
    uint32_t first = static_cast<uint32_t>(m.positions.size());
    // The ring has segments + 1 points, the last in the same place as the first, so a + 1 below
    // never has to wrap round.
    for (int i = 0; i <= segments; ++i) {
        float a = 2 * Mathf::PI * static_cast<float>(i) / static_cast<float>(segments);
        float x = std::cos(a) * 0.5f, z = std::sin(a) * 0.5f;
        Add(m, {x, y, z}, n, {x + 0.5f, z + 0.5f});
    }
    for (int i = 0; i < segments; ++i) {
        uint32_t a = first + static_cast<uint32_t>(i), b = a + 1;
        // Increasing angle runs +X towards +Z, which is counter-clockwise seen from above.
        if (up) {
            m.indices.insert(m.indices.end(), {centre, b, a});
        } else {
            m.indices.insert(m.indices.end(), {centre, a, b});
        }
    }
}

// Latitude rows given top to bottom as (y offset, polar angle); joined into a band of quads.
struct Row {
    float yOffset;
    float polar;
};

// The seam column appears twice, with u = 0 and u = 1; sharing it would squeeze the whole texture
// backwards into the last quad. Each row is a circle on a sphere of `radius`, shifted by yOffset
// but keeping the sphere's normal, so two equator rows with different offsets form a straight
// wall. v follows height, from 0 at vMin to 1 at vMax.
void AddLatheRows(MeshData& m, int segments, const std::vector<Row>& rows, float radius, float vMin,
                  float vMax) {
    uint32_t first = static_cast<uint32_t>(m.positions.size());
    const uint32_t stride = static_cast<uint32_t>(segments + 1);
    for (const Row& row : rows) {
        for (int i = 0; i <= segments; ++i) {
            float a = 2 * Mathf::PI * static_cast<float>(i) / static_cast<float>(segments);
            Vector3 n{std::sin(row.polar) * std::cos(a), std::cos(row.polar),
                      std::sin(row.polar) * std::sin(a)};
            Vector3 p = n * radius + Vector3{0, row.yOffset, 0};
            float v = Mathf::InverseLerp(vMin, vMax, p.y);
            Add(m, p, n, {static_cast<float>(i) / static_cast<float>(segments), v});
        }
    }
    // Relies on polar staying within 0 to pi, where the sine is not negative apart from rounding.
    // With a pole at both ends, 24 segments and 16 rings give 24 * (2 * 16 - 2) = 720 triangles.
    auto isPole = [](const Row& r) { return std::sin(r.polar) < 1e-6f; };
    for (size_t j = 0; j + 1 < rows.size(); ++j) {
        for (uint32_t i = 0; i < static_cast<uint32_t>(segments); ++i) {
            uint32_t tl = first + static_cast<uint32_t>(j) * stride + i, tr = tl + 1;
            uint32_t bl = tl + stride, br = bl + 1;
            // Skip the zero-area halves of quads that touch a pole.
            if (!isPole(rows[j])) m.indices.insert(m.indices.end(), {bl, tl, tr});
            if (!isPole(rows[j + 1])) m.indices.insert(m.indices.end(), {bl, tr, br});
        }
    }
}

// Grid coordinates along one axis of a rounded box: flat between -inner and inner, then steps whose
// rounded normals are evenly spaced in angle (each face covers its 45 degrees of the round).
std::vector<float> RoundedCoordinates(float half, float radius, int segments) {
    float inner = half - radius;
    std::vector<float> c;
    for (int i = 0; i <= segments; ++i)
        c.push_back(-inner - radius * std::tan(Mathf::PI / 4 * static_cast<float>(segments - i) / segments));
    for (int i = 0; i <= segments; ++i) {
        float v = inner + radius * std::tan(Mathf::PI / 4 * static_cast<float>(i) / segments);
        // The first loop already ended on this coordinate; a second copy would add a strip of
        // zero-width quads. Skipping it leaves 2 * segments + 1 lines instead of 2 * segments + 2.
        if (i == 0 && inner < 1e-5f) continue;  // the flat part has no width
        c.push_back(v);
    }
    return c;
}

}  // namespace

MeshData Box() {
    MeshData m;
    // Four vertices per face, 24 in all, because a corner where three faces meet needs three
    // different normals.
    for (int f = 0; f < 6; ++f) {
        const Face& face = CubeFaces()[f];
        Vector3 c = face.normal * 0.5f, r = face.right * 0.5f, u = face.up * 0.5f;
        uint32_t bl = Add(m, c - r - u, face.normal, {0, 0});
        uint32_t tl = Add(m, c - r + u, face.normal, {0, 1});
        uint32_t tr = Add(m, c + r + u, face.normal, {1, 1});
        uint32_t br = Add(m, c + r - u, face.normal, {1, 0});
        AddQuad(m, bl, tl, tr, br);
    }
    return m;
}

MeshData RoundedBox(Vector3 size, float radius, int segments) {
    segments = std::max(segments, 1);
    Vector3 half = Abs(size) * 0.5f;
    // A radius beyond half the shortest side would make inner negative and turn the bounds of the
    // core clamp upside down.
    radius = Mathf::Clamp(radius, 0.0f, std::min({half.x, half.y, half.z}));
    // With no radius, p - core would have no length to normalise. Scaling the unit box by the
    // absolute size keeps its winding, and its axis-aligned normals stay valid.
    if (radius <= 1e-5f) {
        MeshData box = Box();
        for (Vector3& p : box.positions)
            p = Vector3::Scale(p, Abs(size));
        return box;
    }
    Vector3 inner = half - Vector3::One() * radius;
    MeshData m;
    for (int f = 0; f < 6; ++f) {
        const Face& face = CubeFaces()[f];
        // The dot product with an absolute axis picks the half extent along it: size (2, 4, 6) and
        // normal (-1, 0, 0) give hn = 1.
        float hn = Vector3::Dot(Abs(face.normal), half);
        float hr = Vector3::Dot(Abs(face.right), half);
        float hu = Vector3::Dot(Abs(face.up), half);
        std::vector<float> cu = RoundedCoordinates(hr, radius, segments);
        std::vector<float> cv = RoundedCoordinates(hu, radius, segments);
        uint32_t first = static_cast<uint32_t>(m.positions.size());
        for (float b : cv) {
            for (float a : cu) {
                Vector3 p = face.normal * hn + face.right * a + face.up * b;
                // p lies on the sharp box and core is the nearest point of the box shrunk by
                // radius. Their difference has a component of length radius along the face normal,
                // so it can be normalised. Where two faces meet, both compute the same points and
                // normals, so the edge shades smoothly without a gap.
                Vector3 core{Mathf::Clamp(p.x, -inner.x, inner.x), Mathf::Clamp(p.y, -inner.y, inner.y),
                             Mathf::Clamp(p.z, -inner.z, inner.z)};
                Vector3 n = (p - core).Normalized();
                // uvs use a and b from before the rounding, so they still run from 0 to 1 across
                // each face.
                Add(m, core + n * radius, n, {a / (2 * hr) + 0.5f, b / (2 * hu) + 0.5f});
            }
        }
        const uint32_t stride = static_cast<uint32_t>(cu.size());
        for (uint32_t j = 0; j + 1 < cv.size(); ++j) {
            for (uint32_t i = 0; i + 1 < stride; ++i) {
                uint32_t bl = first + j * stride + i;
                AddQuad(m, bl, bl + stride, bl + stride + 1, bl + 1);
            }
        }
    }
    return m;
}

MeshData Plane(int subdivisions) {
    const int n = std::max(subdivisions, 1);
    MeshData m;
    for (int j = 0; j <= n; ++j) {
        for (int i = 0; i <= n; ++i) {
            float u = static_cast<float>(i) / n, v = static_cast<float>(j) / n;
            Add(m, {(u - 0.5f) * 10, 0, (v - 0.5f) * 10}, Vector3::Up(), {u, v});
        }
    }
    const uint32_t stride = static_cast<uint32_t>(n + 1);
    for (uint32_t j = 0; j < static_cast<uint32_t>(n); ++j) {
        for (uint32_t i = 0; i < static_cast<uint32_t>(n); ++i) {
            // The mesh started empty, so no base offset is needed; adding stride moves one row
            // towards +Z.
            uint32_t bl = j * stride + i;
            AddQuad(m, bl, bl + stride, bl + stride + 1, bl + 1);
        }
    }
    return m;
}

MeshData Quad() {
    MeshData m;
    Vector3 n = Vector3::Back();
    uint32_t bl = Add(m, {-0.5f, -0.5f, 0}, n, {0, 0});
    uint32_t tl = Add(m, {-0.5f, 0.5f, 0}, n, {0, 1});
    uint32_t tr = Add(m, {0.5f, 0.5f, 0}, n, {1, 1});
    uint32_t br = Add(m, {0.5f, -0.5f, 0}, n, {1, 0});
    AddQuad(m, bl, tl, tr, br);
    return m;
}

MeshData Disc(int segments) {
    MeshData m;
    AddCap(m, std::max(segments, 3), 0, true);
    return m;
}

MeshData Cylinder(int segments) {
    segments = std::max(segments, 3);
    MeshData m;
    // Both rows sit on the equator, so the normals are horizontal and only the offsets set the
    // height. The caps add their own vertices, which keeps the rims hard.
    AddLatheRows(m, segments, {{1, Mathf::PI / 2}, {-1, Mathf::PI / 2}}, 0.5f, -1, 1);
    AddCap(m, segments, 1, true);
    AddCap(m, segments, -1, false);
    return m;
}

MeshData Cone(int segments) {
    segments = std::max(segments, 3);
    MeshData m;
    // Side normals tilt up by the slope angle (radius 0.5 over height 1).
    const float slope = std::atan(0.5f);
    const uint32_t first = static_cast<uint32_t>(m.positions.size());
    for (int i = 0; i <= segments; ++i) {
        float t = static_cast<float>(i) / segments, a = 2 * Mathf::PI * t;
        // The slope's tangent is 0.5, which makes n perpendicular to a side that moves 0.5 inwards
        // over a height of 1.
        Vector3 n{std::cos(a) * std::cos(slope), std::sin(slope), std::sin(a) * std::cos(slope)};
        Add(m, {std::cos(a) * 0.5f, -0.5f, std::sin(a) * 0.5f}, n, {t, 0});
    }
    // One apex per side so each gets the normal of its middle.
    const uint32_t apex = static_cast<uint32_t>(m.positions.size());
    for (int i = 0; i < segments; ++i) {
        float t = (static_cast<float>(i) + 0.5f) / segments, a = 2 * Mathf::PI * t;
        Vector3 n{std::cos(a) * std::cos(slope), std::sin(slope), std::sin(a) * std::cos(slope)};
        Add(m, {0, 0.5f, 0}, n, {t, 1});
    }
    for (uint32_t i = 0; i < static_cast<uint32_t>(segments); ++i)
        m.indices.insert(m.indices.end(), {first + i, apex + i, first + i + 1});
    AddCap(m, segments, -0.5f, false);
    return m;
}

MeshData Sphere(int segments, int rings) {
    segments = std::max(segments, 3);
    // With a single ring both rows would be poles and no triangle would be emitted.
    rings = std::max(rings, 2);
    std::vector<Row> rows;
    for (int j = 0; j <= rings; ++j)
        rows.push_back({0, Mathf::PI * static_cast<float>(j) / rings});
    MeshData m;
    AddLatheRows(m, segments, rows, 0.5f, -0.5f, 0.5f);
    return m;
}

MeshData Capsule(int segments, int rings) {
    segments = std::max(segments, 3);
    // Odd counts round down, so 5 rings act like 4; each hemisphere keeps at least one band.
    const int half = std::max(rings / 2, 1);
    std::vector<Row> rows;
    for (int j = 0; j <= half; ++j)
        rows.push_back({0.5f, Mathf::PI / 2 * static_cast<float>(j) / half});
    // The equator comes a second time, now at y = -0.5; the band between the two equator rows is
    // the straight wall.
    for (int j = 0; j <= half; ++j)
        rows.push_back({-0.5f, Mathf::PI / 2 * (1 + static_cast<float>(j) / half)});
    MeshData m;
    AddLatheRows(m, segments, rows, 0.5f, -1, 1);
    return m;
}

MeshData Dashes(int count, float fill) {
    count = std::max(count, 1);
    fill = Mathf::Clamp(fill, 0.0f, 1.0f);
    MeshData m;
    // Count 4 and fill 0.5 give cells of 0.25 and a half length of 0.0625, so the first dash is
    // centred at -0.375 and runs from -0.4375 to -0.3125. Fill 1 makes neighbours touch.
    const float cell = 1.0f / static_cast<float>(count), half = cell * fill * 0.5f;
    for (int i = 0; i < count; ++i) {
        const float centre = -0.5f + (static_cast<float>(i) + 0.5f) * cell;
        uint32_t bl = Add(m, {-0.5f, 0, centre - half}, Vector3::Up(), {0, 0});
        uint32_t tl = Add(m, {-0.5f, 0, centre + half}, Vector3::Up(), {0, 1});
        uint32_t tr = Add(m, {0.5f, 0, centre + half}, Vector3::Up(), {1, 1});
        uint32_t br = Add(m, {0.5f, 0, centre - half}, Vector3::Up(), {1, 0});
        AddQuad(m, bl, tl, tr, br);
    }
    return m;
}

}  // namespace engine::Primitives
