#include "game/trail/TrailRibbon.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

#include "engine/math/Mathf.h"
#include "game/trail/RibbonLanes.h"

namespace trailtown {

using engine::Vector2;
using engine::Vector3;
using namespace ribbon;

void ribbon::WriteCap(Vector3 centre, Vector3 d, float halfWidth, int R, uint32_t centreIndex, uint32_t first,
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
        // The buffers are not cleared between rebuilds, so the unused last triple is zeroed here.
        bool last = i == R - 1;
        m.indices[slot] = last ? 0 : centreIndex;
        m.indices[slot + 1] = last ? 0 : v;
        m.indices[slot + 2] = last ? 0 : (v + 1) % vertexCount;
        slot += 3;
    }
}

namespace {

// The body pair of point k the plain way: for the last point (whose indices wrap) and for directions that
// are not level. Kept out of line so that the fast loop keeps its registers.
[[gnu::noinline]] void WriteBodyPoint(std::span<const Vector3> P, size_t k, Vector3 rawDirection, float v,
                                      float half, uint32_t vertexCount, int R, engine::MeshData& m,
                                      uint32_t* idx) {
    auto b = static_cast<uint32_t>(R + 1 + 2 * k);
    WritePlainPair(m, b, P[k], Normalize(rawDirection), half, v, k + 1 == P.size(), vertexCount, idx);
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
    size_t m = in.size();
    if (m <= 1 || subdivisions <= 0) {
        out.assign(in.begin(), in.end());
        return;
    }
    auto s = static_cast<size_t>(subdivisions);
    // Resized, not cleared: a same-length or growing rebuild then writes each point once.
    out.resize(s * (m - 1) + 1);
    // t, t^2 and t^3 are the same for every segment: one divide per sample instead of per point.
    constexpr size_t TABLE = 32;
    std::array<F4, TABLE> ts{}, ts2{}, ts3{};
    for (size_t j = 0; j < std::min(s, TABLE); ++j) {
        float t = static_cast<float>(j) / static_cast<float>(subdivisions);
        float t2 = t * t, t3 = t2 * t;
        ts[j] = F4{t, t, t, t};
        ts2[j] = F4{t2, t2, t2, t2};
        ts3[j] = F4{t3, t3, t3, t3};
    }
    float* o = &out[0].x;
    // Each sample writes 16 bytes (x, y, z and the next point's x, overwritten next); the last point
    // comes after the loop, so the spill never leaves the buffer.
    static_assert(sizeof(Vector3) == 3 * sizeof(float));
    for (size_t i = 0; i + 1 < m; ++i) {
        Vector3 q0 = i == 0 ? in[0] : in[i - 1];
        Vector3 q1 = in[i], q2 = in[i + 1];
        Vector3 q3 = i == m - 2 ? in[i + 1] : in[i + 2];
        F4 a{q0.x, q0.y, q0.z, 0}, b{q1.x, q1.y, q1.z, 0}, c{q2.x, q2.y, q2.z, 0}, d{q3.x, q3.y, q3.z, 0};
        // The same terms, in the same order, as CatmullRom.
        F4 k0 = 2.0f * b;
        F4 k1 = c - a;
        F4 k2 = 2.0f * a - 5.0f * b + 4.0f * c - d;
        F4 k3 = -a + 3.0f * b - 3.0f * c + d;
        for (size_t j = 0; j < s; ++j) {
            // Past the table, not read from it: a read beyond it would let the compiler assume j < TABLE.
            F4 t, t2, t3;
            if (j < TABLE) {
                t = ts[j];
                t2 = ts2[j];
                t3 = ts3[j];
            } else {
                float u = static_cast<float>(j) / static_cast<float>(subdivisions);
                float u2 = u * u, u3 = u2 * u;
                t = F4{u, u, u, u};
                t2 = F4{u2, u2, u2, u2};
                t3 = F4{u3, u3, u3, u3};
            }
            Store(o, 0.5f * (k0 + k1 * t + k2 * t2 + k3 * t3));
            o += 3;
        }
    }
    out.back() = in[m - 1];
}

void BuildRibbonMesh(std::span<const Vector3> P, float width, int R, engine::MeshData& m) {
    if (R < 0) R = 0;
    size_t n = P.size();
    if (n == 0) {
        m.Clear();
        return;
    }
    const uint32_t vertexCount = SizeRibbonMesh(m, n, R);
    float half = width * 0.5f;

    m.positions[0] = P[0];
    m.uvs[0] = {0, 0};
    size_t slot = 0;
    Vector3 dStart = n >= 2 ? Normalize(P[1] - P[0]) : Vector3{};
    WriteCap(P[0], dStart, half, R, 0, 1, m, slot, vertexCount);

    // The body in blocks: directions gathered into lanes, normalised four at a time, then written out.
    // For a level direction f the side vector f x up is (-f.z, 0, f.x), already of unit length.
    const float vDivisor = n > 1 ? static_cast<float>(n - 1) : 1.0f;
    constexpr size_t BLOCK = 64;
    // Raw directions, then the normalised x and negated z (y is divided only off the fast path) and v.
    alignas(16) std::array<float, BLOCK> fx, fy, fz, nx, nz, fv;
    uint32_t* idx = m.indices.data() + slot;
    float* vp = &m.positions[static_cast<size_t>(R) + 1].x;
    float* tp = &m.uvs[static_cast<size_t>(R) + 1].x;
    const F4 minLength{MIN_LENGTH, MIN_LENGTH, MIN_LENGTH, MIN_LENGTH};
    const F4 zero{};
    F4 here = Load3(P[0]), back{};  // P[k], and P[k] - P[k - 1] (none before the first point)
    const auto first = static_cast<uint32_t>(R + 1);
    U4 lo = U4{0, 2, 1, 1} + first, hi = U4{2, 3, 0, 0} + first;  // the fast path's index pair
    for (size_t k0 = 0; k0 < n; k0 += BLOCK) {
        size_t count = std::min(BLOCK, n - k0);
        for (size_t i = 0; i < count; ++i) {
            size_t k = k0 + i;
            F4 next = k + 1 < n ? Load3(P[k + 1]) : here;
            // Missing neighbours add +0, which changes nothing once 0 + ahead has turned -0 into +0.
            F4 ahead = next - here;
            F4 f = (zero + ahead) + back;
            back = ahead;
            here = next;
            fx[i] = f[0];
            fy[i] = f[1];
            fz[i] = f[2];
            fv[i] = static_cast<float>(static_cast<int64_t>(k));
        }
        size_t padded = (count + 3) & ~size_t{3};
        for (size_t i = count; i < padded; ++i)
            fx[i] = fy[i] = fz[i] = fv[i] = 0;
        for (size_t i = 0; i < padded; i += 4) {
            F4 x = Load(&fx[i]), y = Load(&fy[i]), z = Load(&fz[i]);
            F4 len = Sqrt(x * x + y * y + z * z);
            I4 keep = len > minLength;
            Store(&nx[i], reinterpret_cast<F4>(reinterpret_cast<I4>(x / len) & keep));
            Store(&nz[i], -reinterpret_cast<F4>(reinterpret_cast<I4>(z / len) & keep));
            Store(&fv[i], Load(&fv[i]) / vDivisor);
        }
        for (size_t i = 0; i < count; ++i) {
            size_t k = k0 + i;
            // A level direction stays level once normalised (0 / length is 0).
            if (k + 1 < n && fy[i] == 0.0f) {
                // Whole 16-byte stores: each spills one float into the next vertex or index pair,
                // which the next point (or the end cap) writes afterwards.
                F4 p = Load(&P[k].x);
                F4 side{nz[i], 0, nx[i], 0};
                Store(vp, p + side * half);
                Store(vp + 3, p - side * half);
                Store(tp, F4{0, fv[i], 1, fv[i]});
                StoreIndices(idx, lo);
                StoreIndices(idx + 4, hi);
            } else {
                WriteBodyPoint(P, k, {fx[i], fy[i], fz[i]}, fv[i], half, vertexCount, R, m, idx);
            }
            vp += 6;
            tp += 4;
            idx += 6;
            lo += 2;
            hi += 2;
        }
    }
    slot += 6 * n;

    auto e = static_cast<uint32_t>(R + 1 + 2 * n);
    m.positions[e] = P[n - 1];
    m.uvs[e] = {0, 0};
    Vector3 dEnd = n >= 2 ? Normalize(P[n - 2] - P[n - 1]) : Vector3{};
    WriteCap(P[n - 1], dEnd, half, R, e, e + 1, m, slot, vertexCount);
}

int RibbonTextureRepeat(int curvePoints, float spacing, float tiling) {
    float a = spacing * (tiling * static_cast<float>(curvePoints)) * 0.05f;
    return engine::Mathf::RoundToInt(a);
}

}  // namespace trailtown
