// Plain triangle geometry: what the primitive generators and the game's dynamic meshes (the trail
// ribbon) build. No GPU state here; a Mesh owns one of these and its buffers.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector.h"

namespace engine {

struct MeshBounds {
    Vector3 min;
    Vector3 max;
    Vector3 Center() const { return (min + max) * 0.5f; }
    Vector3 Size() const { return max - min; }
};

// Triangles are clockwise when seen from their front (left-handed axes): for a triangle (a, b, c),
// Cross(b - a, c - a) points out of the front face.
struct MeshData {
    std::vector<Vector3> positions;
    std::vector<Vector3> normals;   // empty (all +Y) or one per position
    std::vector<Vector2> uvs;       // empty (all zero) or one per position; (0,0) is the image's bottom-left
    std::vector<Color> colors;      // empty (all white) or one per position; multiplies the material colour
    std::vector<uint32_t> indices;  // three per triangle

    size_t VertexCount() const { return positions.size(); }
    size_t TriangleCount() const { return indices.size() / 3; }

    // Empties every array but keeps their capacity, so rebuilding each change does not reallocate.
    void Clear();
    // False (with a reason) for attribute arrays of the wrong length, a partial triangle or an index out
    // of range: such a mesh is never drawn.
    bool Validate(std::string* error = nullptr) const;
    MeshBounds CalculateBounds() const;

    // Adds another mesh's triangles moved by `transform` (normals follow; a mirroring transform keeps
    // the triangles front-facing). Used to merge static parts into one draw.
    void Append(const MeshData& other, const Matrix4x4& transform = Matrix4x4::Identity());
    // Sets every vertex colour, e.g. to paint a part before merging it.
    void SetColor(Color color);
    // Smooth normals weighted by triangle area.
    void RecalculateNormals();
};

}  // namespace engine
