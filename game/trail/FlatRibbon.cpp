#include "game/trail/FlatRibbon.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "game/trail/RibbonLanes.h"

namespace trailtown {

using engine::Vector3;
using namespace ribbon;

namespace {

constexpr size_t GROUP = 4;
constexpr size_t TABLE_GROUPS = 8;
// Float lanes count curve points exactly below this.
constexpr size_t EXACT_COUNT = size_t{1} << 24;

struct Terms {
    float k0, k1, k2, k3;
};

// CatmullRom's terms, in its order.
Terms CurveTerms(float a, float b, float c, float d) {
    return {2.0f * b, c - a, 2.0f * a - 5.0f * b + 4.0f * c - d, -a + 3.0f * b - 3.0f * c + d};
}

F4 Sample(const Terms& k, F4 t, F4 t2, F4 t3) {
    return 0.5f * (k.k0 + k.k1 * t + k.k2 * t2 + k.k3 * t3);
}

void SampleTimes(size_t group, size_t s, F4& t, F4& t2, F4& t3) {
    for (size_t l = 0; l < GROUP; ++l) {
        float u = static_cast<float>(group * GROUP + l) / static_cast<float>(s);
        float u2 = u * u;
        t[l] = u;
        t2[l] = u2;
        t3[l] = u2 * u;
    }
}

// x and z of every curve point into X[0, n) and Z[0, n), four samples of a segment at a time. A
// segment's last group spills up to three values past it, into the next segment (written after it) or,
// after the last one, into the three floats the caller keeps beyond X[n - 1] and Z[n - 1].
void CurveLanes(std::span<const Vector3> in, size_t s, float* X, float* Z) {
    size_t m = in.size();
    if (m <= 1 || s == 0) {
        for (size_t k = 0; k < m; ++k) {
            X[k] = in[k].x;
            Z[k] = in[k].z;
        }
        return;
    }
    size_t groups = (s + GROUP - 1) / GROUP;
    std::array<F4, TABLE_GROUPS> ts{}, ts2{}, ts3{};
    for (size_t g = 0; g < std::min(groups, TABLE_GROUPS); ++g)
        SampleTimes(g, s, ts[g], ts2[g], ts3[g]);
    for (size_t i = 0; i + 1 < m; ++i) {
        Vector3 a = i == 0 ? in[0] : in[i - 1];
        Vector3 b = in[i], c = in[i + 1];
        Vector3 d = i == m - 2 ? in[i + 1] : in[i + 2];
        Terms kx = CurveTerms(a.x, b.x, c.x, d.x), kz = CurveTerms(a.z, b.z, c.z, d.z);
        float* ox = X + i * s;
        float* oz = Z + i * s;
        for (size_t g = 0; g < groups; ++g) {
            F4 t, t2, t3;
            if (g < TABLE_GROUPS) {
                t = ts[g];
                t2 = ts2[g];
                t3 = ts3[g];
            } else {
                SampleTimes(g, s, t, t2, t3);
            }
            Store(ox + g * GROUP, Sample(kx, t, t2, t3));
            Store(oz + g * GROUP, Sample(kz, t, t2, t3));
        }
    }
    X[s * (m - 1)] = in[m - 1].x;
    Z[s * (m - 1)] = in[m - 1].z;
}

F4 Splat(float v) {
    return F4{v, v, v, v};
}

F4 Low(F4 a, F4 b) {
    return __builtin_shufflevector(a, b, 0, 4, 1, 5);
}

F4 High(F4 a, F4 b) {
    return __builtin_shufflevector(a, b, 2, 6, 3, 7);
}

// Body pairs of points [0, count), count the largest multiple of four below n (the last point has no next
// one and its indices may wrap), written four points at a time. Every direction is level, so the side
// vector f x up of the normalised direction f is (-f.z, 0, f.x). X[-1] must be X[0], and Z[-1] Z[0].
size_t WriteLevelBody(const float* X, const float* Z, float y, float half, float vDivisor, int R, size_t n,
                      engine::MeshData& m) {
    const size_t count = (n - 1) / GROUP * GROUP;
    const F4 zero{}, minLength = Splat(MIN_LENGTH), halfs = Splat(half), zeroOne{0, 1, 0, 1};
    // The y of the two sides: y + 0 * half and y - 0 * half, as the plain sums give them.
    const F4 up = Splat(y + 0.0f * half), down = Splat(y - 0.0f * half);
    const auto first = static_cast<uint32_t>(R + 1);
    // The six indices of each of four points, b = first + 2k: b, b+2, b+1, b+1, b+2, b+3.
    U4 i0 = U4{0, 2, 1, 1} + first, i1 = U4{2, 3, 2, 4} + first, i2 = U4{3, 3, 4, 5} + first;
    U4 i3 = U4{4, 6, 5, 5} + first, i4 = U4{6, 7, 6, 8} + first, i5 = U4{7, 7, 8, 9} + first;
    float* vp = &m.positions[first].x;
    float* tp = &m.uvs[first].x;
    uint32_t* idx = m.indices.data() + 3 * static_cast<size_t>(R);
    F4 ks{0, 1, 2, 3};
    for (size_t k = 0; k < count; k += GROUP) {
        F4 xc = Load(X + k), zc = Load(Z + k);
        // The first point's missing neighbour is itself: +0, which changes nothing once 0 + ahead has
        // turned -0 into +0.
        F4 fx = (zero + (Load(X + k + 1) - xc)) + (xc - Load(X + k - 1));
        F4 fz = (zero + (Load(Z + k + 1) - zc)) + (zc - Load(Z + k - 1));
        F4 len = Sqrt(fx * fx + fz * fz);  // + fy * fy, which is +0 and changes nothing
        I4 keep = len > minLength;
        F4 ux = reinterpret_cast<F4>(reinterpret_cast<I4>(fx / len) & keep);
        F4 uz = reinterpret_cast<F4>(reinterpret_cast<I4>(fz / len) & keep);
        F4 ax = -uz * halfs, az = ux * halfs;
        F4 xp = xc + ax, zp = zc + az, xm = xc - ax, zm = zc - az;
        // 16-byte vertex stores (x, y, z, y): each spills into the next vertex, which is written after it.
        F4 lp = Low(xp, zp), hp = High(xp, zp), lm = Low(xm, zm), hm = High(xm, zm);
        Store(vp, Low(lp, up));
        Store(vp + 3, Low(lm, down));
        Store(vp + 6, High(lp, up));
        Store(vp + 9, High(lm, down));
        Store(vp + 12, Low(hp, up));
        Store(vp + 15, Low(hm, down));
        Store(vp + 18, High(hp, up));
        Store(vp + 21, High(hm, down));
        vp += 24;
        F4 v = ks / vDivisor;
        ks += 4.0f;
        F4 lv = Low(v, v), hv = High(v, v);  // (0, v, 1, v) per point
        Store(tp, Low(zeroOne, lv));
        Store(tp + 4, High(zeroOne, lv));
        Store(tp + 8, Low(zeroOne, hv));
        Store(tp + 12, High(zeroOne, hv));
        tp += 16;
        StoreIndices(idx, i0);
        StoreIndices(idx + 4, i1);
        StoreIndices(idx + 8, i2);
        StoreIndices(idx + 12, i3);
        StoreIndices(idx + 16, i4);
        StoreIndices(idx + 20, i5);
        idx += 24;
        i0 += 8;
        i1 += 8;
        i2 += 8;
        i3 += 8;
        i4 += 8;
        i5 += 8;
    }
    return count;
}

// Body pair of point k as BuildRibbonMesh writes it, for any direction.
void WritePlainPoint(const float* X, const float* Z, float y, size_t k, size_t n, float half, float vDivisor,
                     uint32_t vertexCount, int R, engine::MeshData& m) {
    Vector3 p{X[k], y, Z[k]};
    Vector3 f{};
    if (k + 1 < n) f += Vector3{X[k + 1], y, Z[k + 1]} - p;
    if (k > 0) f += p - Vector3{X[k - 1], y, Z[k - 1]};
    auto b = static_cast<uint32_t>(R + 1 + 2 * k);
    float v = static_cast<float>(k) / vDivisor;
    uint32_t* idx = m.indices.data() + 3 * static_cast<size_t>(R) + 6 * k;
    WritePlainPair(m, b, p, Normalize(f), half, v, k + 1 == n, vertexCount, idx);
}

}  // namespace

size_t SmoothCurvePointCount(size_t inputPoints, int subdivisions) {
    if (inputPoints <= 1 || subdivisions <= 0) return inputPoints;
    return static_cast<size_t>(subdivisions) * (inputPoints - 1) + 1;
}

size_t BuildFlatRibbon(std::span<const Vector3> drawn, int subdivisions, float y, float width, int R,
                       FlatRibbonScratch& scratch, engine::MeshData& m) {
    if (R < 0) R = 0;
    const size_t n = SmoothCurvePointCount(drawn.size(), subdivisions);
    if (n == 0) {
        m.Clear();
        return 0;
    }
    // One float before the curve (the first point's missing neighbour) and room for the spills after it.
    scratch.x.resize(n + 1 + GROUP);
    scratch.z.resize(n + 1 + GROUP);
    float* X = scratch.x.data() + 1;
    float* Z = scratch.z.data() + 1;
    CurveLanes(drawn, subdivisions > 0 ? static_cast<size_t>(subdivisions) : 0, X, Z);
    X[-1] = X[0];
    Z[-1] = Z[0];
    auto point = [&](size_t k) { return Vector3{X[k], y, Z[k]}; };

    const uint32_t vertexCount = SizeRibbonMesh(m, n, R);
    float half = width * 0.5f;

    m.positions[0] = point(0);
    m.uvs[0] = {0, 0};
    size_t slot = 0;
    Vector3 dStart = n >= 2 ? Normalize(point(1) - point(0)) : Vector3{};
    WriteCap(point(0), dStart, half, R, 0, 1, m, slot, vertexCount);

    const float vDivisor = n > 1 ? static_cast<float>(n - 1) : 1.0f;
    // Only a finite y gives y - y = +0, a level direction.
    size_t k = std::isfinite(y) && n < EXACT_COUNT ? WriteLevelBody(X, Z, y, half, vDivisor, R, n, m) : 0;
    for (; k < n; ++k)
        WritePlainPoint(X, Z, y, k, n, half, vDivisor, vertexCount, R, m);
    slot += 6 * n;

    auto e = static_cast<uint32_t>(R + 1 + 2 * n);
    m.positions[e] = point(n - 1);
    m.uvs[e] = {0, 0};
    Vector3 dEnd = n >= 2 ? Normalize(point(n - 2) - point(n - 1)) : Vector3{};
    WriteCap(point(n - 1), dEnd, half, R, e, e + 1, m, slot, vertexCount);
    return n;
}

}  // namespace trailtown
