/*
 * Builds, checks and merges indexed triangle lists held in parallel arrays. Normals, uvs and
 * colours are optional: an empty array stands for a default, and a filled one must match positions
 * in length. Append and RecalculateNormals keep that rule for the arrays they write, while
 * Validate is the full check for data filled in by hand.
 */
#include "engine/render/MeshData.h"

#include <algorithm>

namespace engine {
namespace {

// Append needs only the sign: negative means the transform mirrors, as a scale of (-1, 1, 1) does
// with -1. Translation plays no part, and swapping rows with columns would give the same result.
float Determinant3x3(const Matrix4x4& t) {
    const auto& m = t.m;
    return m[0][0] * (m[1][1] * m[2][2] - m[2][1] * m[1][2]) -
           m[1][0] * (m[0][1] * m[2][2] - m[2][1] * m[0][2]) +
           m[2][0] * (m[0][1] * m[1][2] - m[1][1] * m[0][2]);
}

// Normals need the inverse transpose so that non-uniform scale keeps them perpendicular.
Vector3 TransformNormal(const Matrix4x4& inverse, Vector3 n) {
    const auto& m = inverse.m;
    return Vector3{m[0][0] * n.x + m[0][1] * n.y + m[0][2] * n.z,
                   m[1][0] * n.x + m[1][1] * n.y + m[1][2] * n.z,
                   m[2][0] * n.x + m[2][1] * n.y + m[2][2] * n.z}
        .Normalized();
}

}  // namespace

void MeshData::Clear() {
    positions.clear();
    normals.clear();
    uvs.clear();
    colors.clear();
    indices.clear();
}

// Stops at the first problem and reports only that one. With 4 positions the valid indices are 0
// to 3; with none, any index at all is out of range.
bool MeshData::Validate(std::string* error) const {
    auto fail = [error](std::string reason) {
        if (error) *error = std::move(reason);
        return false;
    };
    const size_t n = positions.size();
    if (!normals.empty() && normals.size() != n)
        return fail("normals: " + std::to_string(normals.size()) + " for " + std::to_string(n) + " vertices");
    if (!uvs.empty() && uvs.size() != n)
        return fail("uvs: " + std::to_string(uvs.size()) + " for " + std::to_string(n) + " vertices");
    if (!colors.empty() && colors.size() != n)
        return fail("colors: " + std::to_string(colors.size()) + " for " + std::to_string(n) + " vertices");
    if (indices.size() % 3 != 0)
        return fail("index count " + std::to_string(indices.size()) + " is not a multiple of 3");
    for (size_t i = 0; i < indices.size(); ++i) {
        if (indices[i] >= n)
            return fail("index " + std::to_string(indices[i]) + " at " + std::to_string(i) +
                        " is out of range for " + std::to_string(n) + " vertices");
    }
    return true;
}

MeshBounds MeshData::CalculateBounds() const {
    if (positions.empty()) return {};
    // Starting from a real position rather than zero keeps the origin out of the box: x values of
    // 5 and 7 give 5..7, not 0..7. Positions that no triangle uses still count.
    MeshBounds b{positions[0], positions[0]};
    for (const Vector3& p : positions) {
        b.min = {std::min(b.min.x, p.x), std::min(b.min.y, p.y), std::min(b.min.z, p.z)};
        b.max = {std::max(b.max.x, p.x), std::max(b.max.y, p.y), std::max(b.max.z, p.z)};
    }
    return b;
}

void MeshData::Append(const MeshData& other, const Matrix4x4& transform) {
    // Taken before anything is added: base is both the length the optional arrays are padded to
    // and the offset for the new indices.
    const size_t base = positions.size();
    const size_t count = other.positions.size();
    // Missing optional arrays become explicit defaults only when one side has them.
    auto fill = [&](auto& mine, const auto& theirs, auto value) {
        if (mine.empty() && theirs.empty()) return;
        mine.resize(base, value);
        if (theirs.empty()) {
            mine.resize(base + count, value);
        } else {
            mine.insert(mine.end(), theirs.begin(), theirs.end());
        }
    };
    positions.reserve(base + count);
    for (const Vector3& p : other.positions)
        positions.push_back(transform.MultiplyPoint3x4(p));
    // Normals cannot go through fill because they must be transformed. Vertices already here get
    // plain +Y if they had no normals, while the default for the added ones is turned by the
    // transform like a real normal.
    if (!normals.empty() || !other.normals.empty()) {
        normals.resize(base, Vector3::Up());
        Matrix4x4 inverse = transform.Inverse();
        for (size_t i = 0; i < count; ++i)
            normals.push_back(
                TransformNormal(inverse, i < other.normals.size() ? other.normals[i] : Vector3::Up()));
    }
    fill(uvs, other.uvs, Vector2{});
    fill(colors, other.colors, Color::White());

    // Mirroring reverses the winding, which would turn front faces into back faces. Swapping two
    // corners of each added triangle restores it.
    const bool mirrored = Determinant3x3(transform) < 0;
    indices.reserve(indices.size() + other.indices.size());
    for (size_t i = 0; i + 2 < other.indices.size(); i += 3) {
        // Added vertices sit after the existing ones, so with base 4 the other mesh's index 2
        // becomes 6.
        uint32_t a = other.indices[i] + static_cast<uint32_t>(base);
        uint32_t b = other.indices[i + 1] + static_cast<uint32_t>(base);
        uint32_t c = other.indices[i + 2] + static_cast<uint32_t>(base);
        if (mirrored) std::swap(b, c);
        indices.insert(indices.end(), {a, b, c});
    }
}

// Sized by the positions present now, so call it once they are filled in; positions pushed later
// would leave the array too short for Validate.
void MeshData::SetColor(Color color) {
    colors.assign(positions.size(), color);
}

void MeshData::RecalculateNormals() {
    normals.assign(positions.size(), Vector3{});
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        uint32_t a = indices[i], b = indices[i + 1], c = indices[i + 2];
        // Nothing guarantees that Validate has run, so triangles with bad indices are skipped
        // instead of being read out of bounds.
        if (a >= positions.size() || b >= positions.size() || c >= positions.size()) continue;
        // The unnormalised cross product is twice the area, which gives the weighting for free.
        Vector3 n = Vector3::Cross(positions[b] - positions[a], positions[c] - positions[a]);
        normals[a] += n;
        normals[b] += n;
        normals[c] += n;
    }
    for (Vector3& n : normals) {
        n = n.Normalized();
        // A vertex without triangles, or whose triangles cancel out, has no direction and gets +Y.
        if (n.SqrMagnitude() == 0) n = Vector3::Up();
    }
}

}  // namespace engine
