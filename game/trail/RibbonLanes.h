// What the two ribbon builders share (TrailRibbon.cpp, FlatRibbon.cpp): four-lane floats and the end cap.
// Internal to game/trail.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstring>

#include "engine/math/Vector.h"
#include "engine/render/MeshData.h"

#if defined(__SSE__)
#include <xmmintrin.h>
#elif defined(__ARM_NEON) && defined(__aarch64__)
#include <arm_neon.h>
#endif

namespace trailtown::ribbon {

constexpr float PI = 3.1415927f;
constexpr float HALF_PI = 1.5707964f;
constexpr float MIN_LENGTH = 0.00001f;

// Four lanes through the compiler's vector extension: plain IEEE operations, so each lane rounds exactly
// as the scalar code would, but the divides and roots of four points share one instruction.
using F4 = float __attribute__((vector_size(16)));
using I4 = int __attribute__((vector_size(16)));
using U4 = uint32_t __attribute__((vector_size(16)));

inline F4 Sqrt(F4 v) {
#if defined(__SSE__)
    return _mm_sqrt_ps(v);
#elif defined(__ARM_NEON) && defined(__aarch64__)
    return vsqrtq_f32(v);
#else
    return F4{std::sqrt(v[0]), std::sqrt(v[1]), std::sqrt(v[2]), std::sqrt(v[3])};
#endif
}

// Four floats from unaligned memory, and back.
inline F4 Load(const float* p) {
    F4 v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

// x, y, z and a zero lane.
inline F4 Load3(const engine::Vector3& v) {
    return F4{v.x, v.y, v.z, 0};
}

inline void Store(float* p, F4 v) {
    std::memcpy(p, &v, sizeof v);
}

inline void StoreIndices(uint32_t* p, U4 v) {
    std::memcpy(p, &v, sizeof v);
}

// The unit vector, or zero for a vector shorter than MIN_LENGTH.
inline engine::Vector3 Normalize(engine::Vector3 v) {
    float m = v.Magnitude();
    return m > MIN_LENGTH ? v / m : engine::Vector3{};
}

// Sizes the mesh for n points and caps of R steps and gives its vertex count. Every element is then
// written, so the arrays are resized rather than cleared and refilled.
inline uint32_t SizeRibbonMesh(engine::MeshData& m, size_t n, int R) {
    size_t vertices = 2 * (static_cast<size_t>(R) + n) + 2;
    m.normals.clear();
    m.colors.clear();
    m.positions.resize(vertices);
    m.uvs.resize(vertices);
    m.indices.resize(6 * (static_cast<size_t>(R) + n));
    return static_cast<uint32_t>(vertices);
}

// The body pair of a point the plain way, from its centre p and normalised direction f: two vertices and
// their uvs at b and b + 1, and the two triangles to the next pair (the last point's wrap to the start).
inline void WritePlainPair(engine::MeshData& m, uint32_t b, engine::Vector3 p, engine::Vector3 f, float half,
                           float v, bool last, uint32_t vertexCount, uint32_t* idx) {
    engine::Vector3 side = f.y == 0.0f ? engine::Vector3{-f.z, 0, f.x}
                                       : Normalize(engine::Vector3::Cross(f, engine::Vector3::Up()));
    m.positions[b] = p + side * half;
    m.positions[b + 1] = p - side * half;
    m.uvs[b] = {0, v};
    m.uvs[b + 1] = {1, v};
    uint32_t b2 = b + 2, b3 = b + 3;
    if (last) {
        b2 %= vertexCount;
        b3 %= vertexCount;
    }
    idx[0] = b;
    idx[1] = b2;
    idx[2] = b + 1;
    idx[3] = b + 1;
    idx[4] = b2;
    idx[5] = b3;
}

// Fan of R vertices on the half circle behind `centre` as seen along d, from (d.z, -d.x) round to
// (-d.z, d.x); triangles go to slots starting at `slot`.
void WriteCap(engine::Vector3 centre, engine::Vector3 d, float halfWidth, int R, uint32_t centreIndex,
              uint32_t first, engine::MeshData& m, size_t& slot, uint32_t vertexCount);

}  // namespace trailtown::ribbon
