// The rebuild a trail runs on every accepted point, in one pass: the drawn points smoothed as
// GenerateSmoothCurve does, laid at one height and turned into the ribbon as BuildRibbonMesh does, with
// the same bits, but without the curve as points in between. On level ground every direction is level,
// so the body needs no per-point test and goes out four points at a time.
#pragma once

#include <cstddef>
#include <span>
#include <vector>

#include "engine/math/Vector.h"
#include "engine/render/MeshData.h"

namespace trailtown {

// The curve's x and z, kept by the caller between rebuilds so that they do not reallocate.
struct FlatRibbonScratch {
    std::vector<float> x, z;
};

// Number of points GenerateSmoothCurve makes from `inputPoints` points.
size_t SmoothCurvePointCount(size_t inputPoints, int subdivisions);

// The same mesh as GenerateSmoothCurve(drawn, subdivisions), every point's y set to y, then
// BuildRibbonMesh(curve, width, roundCornersCount); returns the curve's number of points.
size_t BuildFlatRibbon(std::span<const engine::Vector3> drawn, int subdivisions, float y, float width,
                       int roundCornersCount, FlatRibbonScratch& scratch, engine::MeshData& out);

}  // namespace trailtown
