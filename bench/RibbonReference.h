// The ribbon builders before they were made faster: the reference for bit-identical output.
#pragma once

#include <span>
#include <vector>

#include "engine/math/Vector.h"
#include "engine/render/MeshData.h"

namespace ribbonref {

engine::Vector3 CatmullRom(engine::Vector3 p0, engine::Vector3 p1, engine::Vector3 p2, engine::Vector3 p3,
                           float t);
void GenerateSmoothCurve(std::span<const engine::Vector3> input, int subdivisions,
                         std::vector<engine::Vector3>& out);
void BuildRibbonMesh(std::span<const engine::Vector3> p, float width, int roundCornersCount,
                     engine::MeshData& out);

}  // namespace ribbonref
