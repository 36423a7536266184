// Primitive meshes, sized like the usual engine primitives. Axes are left-handed (+Y up, +Z forward);
// every primitive is centred on its origin unless noted, with outward normals and uvs in [0, 1].
#pragma once

#include "engine/math/Vector.h"
#include "engine/render/MeshData.h"

namespace engine::Primitives {

// 1x1x1 cube, hard edges, each face's uvs cover the whole texture.
MeshData Box();
// Box of the given size with its edges and corners rounded by `radius` (clamped to half the smallest
// side); `segments` steps per quarter round. Cars' bodies and cabins.
MeshData RoundedBox(Vector3 size = Vector3::One(), float radius = 0.1f, int segments = 3);
// 10x10 on XZ facing +Y, `subdivisions` cells per side; uv (0,0) at (-5, 0, -5).
MeshData Plane(int subdivisions = 1);
// 1x1 on XY facing -Z (towards a default camera looking along +Z); uv (0,0) at the bottom-left.
MeshData Quad();
// Radius 0.5 on XZ facing +Y; uv maps the square around it.
MeshData Disc(int segments = 32);
// Radius 0.5, height 2 (y from -1 to 1), capped; hard edges at the caps.
MeshData Cylinder(int segments = 24);
// Radius 0.5 base at y = -0.5, apex at y = 0.5, capped. Trees.
MeshData Cone(int segments = 24);
// Radius 0.5 (diameter 1); `rings` from pole to pole.
MeshData Sphere(int segments = 24, int rings = 16);
// Radius 0.5, height 2 (hemisphere centres at y = -0.5 and 0.5); `rings` must be even.
MeshData Capsule(int segments = 24, int rings = 16);
// A dashed line on XZ facing +Y, 1 wide, from z = -0.5 to 0.5: `count` flat dashes, each `fill` of its
// 1/count cell long and centred in it. One mesh for a whole row of road markings.
MeshData Dashes(int count, float fill);

}  // namespace engine::Primitives
