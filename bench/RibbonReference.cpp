// The ribbon builders as they were before the rebuild was made faster, kept to check that the faster
// ones give bit-identical output and to show the gain in the same run.
#include "bench/RibbonReference.h"

#include <cmath>

namespace ribbonref {

using engine::Vector2;
using engine::Vector3;

namespace {

constexpr float PI = 3.1415927f;
constexpr float HALF_PI = 1.5707964f;

Vector3 Normalize(Vector3 v) {
    float m = v.Magnitude();
    return m > 0.00001f ? v / m : Vector3{};
}

// Fan of R vertices on the half circle behind `centre` as seen along d, from (d.z, -d.x) round to
// (-d.z, d.x); triangles go to slots starting at `slot`.
void WriteCap(Vector3 centre, Vector3 d, float halfWidth, int R, uint32_t centreIndex, uint32_t first,
              engine::MeshData& m, size_t& slot, uint32_t vertexCount) {
    float alpha = std::atan2(-d.z, d.x);
    for (int i = 0; i < R; ++i) {
        // With a single cap vertex there is no angle to spread (i / (R - 1) would be 0 / 0).
        float fraction = R > 1 ? static_cast<float>(i) / static_cast<float>(R - 1) : 0.0f;
        float phi = fraction * PI + alpha + HALF_PI;
        uint32_t v = first + static_cast<uint32_t>(i);
        m.positions[v] = {centre.x + std::cos(phi) * halfWidth, centre.y,
                          centre.z - std::sin(phi) * halfWidth};
        m.uvs[v] = {0, static_cast<float>(i)};
        if (i < R - 1) {
            m.indices[slot] = centreIndex;
            m.indices[slot + 1] = v;
            m.indices[slot + 2] = (v + 1) % vertexCount;
        }
        slot += 3;
    }
}

}  // namespace

Vector3 CatmullRom(Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3, float t) {
    float t2 = t * t, t3 = t2 * t;
    auto c = [&](float a, float b, float cc, float d) {
        return 0.5f *
               (2 * b + (cc - a) * t + (2 * a - 5 * b + 4 * cc - d) * t2 + (-a + 3 * b - 3 * cc + d) * t3);
    };
    return {c(p0.x, p1.x, p2.x, p3.x), c(p0.y, p1.y, p2.y, p3.y), c(p0.z, p1.z, p2.z, p3.z)};
}

void GenerateSmoothCurve(std::span<const Vector3> in, int subdivisions, std::vector<Vector3>& out) {
    out.clear();
    size_t m = in.size();
    if (m <= 1 || subdivisions <= 0) {
        out.assign(in.begin(), in.end());
        return;
    }
    out.reserve(static_cast<size_t>(subdivisions) * (m - 1) + 1);
    for (size_t i = 0; i + 1 < m; ++i) {
        Vector3 p0 = i == 0 ? in[0] : in[i - 1];
        Vector3 p1 = in[i], p2 = in[i + 1];
        Vector3 p3 = i == m - 2 ? in[i + 1] : in[i + 2];
        for (int j = 0; j < subdivisions; ++j)
            out.push_back(
                CatmullRom(p0, p1, p2, p3, static_cast<float>(j) / static_cast<float>(subdivisions)));
    }
    out.push_back(in[m - 1]);
}

void BuildRibbonMesh(std::span<const Vector3> P, float width, int R, engine::MeshData& m) {
    if (R < 0) R = 0;
    size_t n = P.size();
    m.Clear();
    if (n == 0) return;
    size_t V = 2 * (static_cast<size_t>(R) + n) + 2;
    m.positions.resize(V);
    m.uvs.resize(V);
    m.indices.assign(6 * (static_cast<size_t>(R) + n), 0);
    auto vertexCount = static_cast<uint32_t>(V);
    float half = width * 0.5f;

    m.positions[0] = P[0];
    m.uvs[0] = {0, 0};
    size_t slot = 0;
    Vector3 dStart = n >= 2 ? Normalize(P[1] - P[0]) : Vector3{};
    WriteCap(P[0], dStart, half, R, 0, 1, m, slot, vertexCount);

    // The per-point work is hoisted: for a level direction f the side vector f x up is (-f.z, 0, f.x),
    // already of unit length, so only f needs normalising; only the last pair's indices can wrap.
    const float vDivisor = n > 1 ? static_cast<float>(n - 1) : 1.0f;
    Vector3* pos = m.positions.data();
    Vector2* uv = m.uvs.data();
    uint32_t* idx = m.indices.data() + slot;
    for (size_t k = 0; k < n; ++k) {
        Vector3 f{};
        if (k + 1 < n) f += P[k + 1] - P[k];
        if (k > 0) f += P[k] - P[k - 1];
        f = Normalize(f);
        Vector3 side = f.y == 0.0f ? Vector3{-f.z, 0, f.x} : Normalize(Vector3::Cross(f, Vector3::Up()));
        auto b = static_cast<uint32_t>(R + 1 + 2 * k);
        pos[b] = P[k] + side * half;
        pos[b + 1] = P[k] - side * half;
        float v = static_cast<float>(k) / vDivisor;
        uv[b] = {0, v};
        uv[b + 1] = {1, v};
        uint32_t b2 = b + 2, b3 = b + 3;
        if (k + 1 == n) {
            b2 %= vertexCount;
            b3 %= vertexCount;
        }
        idx[0] = b;
        idx[1] = b2;
        idx[2] = b + 1;
        idx[3] = b + 1;
        idx[4] = b2;
        idx[5] = b3;
        idx += 6;
    }
    slot += 6 * n;

    auto e = static_cast<uint32_t>(R + 1 + 2 * n);
    m.positions[e] = P[n - 1];
    m.uvs[e] = {0, 0};
    Vector3 dEnd = n >= 2 ? Normalize(P[n - 2] - P[n - 1]) : Vector3{};
    WriteCap(P[n - 1], dEnd, half, R, e, e + 1, m, slot, vertexCount);
}

}  // namespace ribbonref
