// The trail's ribbon: drawn points smoothed into a Catmull-Rom curve, flattened onto the ground, and
// turned into a flat strip with a half-disc cap at each end. Rebuilt on every accepted point, so the
// builders write into buffers the caller keeps (no allocation once they have grown).
#pragma once

#include <span>
#include <vector>

#include "engine/math/Vector.h"
#include "engine/render/MeshData.h"

namespace trailtown {

struct RibbonSettings {
    float width = 1;
    int roundCornersCount = 8;  // vertices per end cap
    float spacing = 1;
    float tiling = 1;
};

// Uniform Catmull-Rom between p1 (t = 0) and p2 (t = 1).
engine::Vector3 CatmullRom(engine::Vector3 p0, engine::Vector3 p1, engine::Vector3 p2, engine::Vector3 p3,
                           float t);

// subdivisions samples per segment plus the last point; the curve passes through every input point.
// The missing neighbour of the first and last segment is the end point itself.
void GenerateSmoothCurve(std::span<const engine::Vector3> input, int subdivisions,
                         std::vector<engine::Vector3>& out);

// The ribbon over curve points p: 2 (R + n) + 2 vertices, 6 (R + n) indices; v runs along the body
// (k / (n - 1)), u across it; cap vertices carry v = their number. Needs at least one point.
void BuildRibbonMesh(std::span<const engine::Vector3> p, float width, int roundCornersCount,
                     engine::MeshData& out);

// How often the texture repeats along a ribbon of curvePoints points: spacing * (tiling * N) * 0.05,
// rounded to the nearest whole number with halves to even.
int RibbonTextureRepeat(int curvePoints, float spacing, float tiling);

}  // namespace trailtown
