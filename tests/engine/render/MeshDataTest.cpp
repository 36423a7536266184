/*
 * Checks mesh generation and editing on plain arrays, without a renderer. One table builds
 * primitives and tests their size, normals, uvs and winding; another damages a valid quad in one
 * way at a time and expects Validate to refuse it. Separate tests cover appending with a
 * transform, clearing and recomputing normals. The shared helper FrontFacesOutward indexes the
 * arrays unchecked, so a mesh passed to it needs whole triangles and a normal for each vertex.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "engine/math/Quaternion.h"
#include "engine/render/MeshData.h"
#include "engine/render/Primitives.h"

namespace engine {
namespace {

// Every triangle has area and winds clockwise seen from the side its vertex normals point to.
::testing::AssertionResult FrontFacesOutward(const MeshData& m) {
    for (size_t i = 0; i < m.indices.size(); i += 3) {
        uint32_t a = m.indices[i], b = m.indices[i + 1], c = m.indices[i + 2];
        // For clockwise corners this cross product points at the viewer: (0,0,0), (0,1,0), (1,0,0)
        // gives (0,0,-1), the side from which a camera looking along +Z sees them.
        Vector3 face = Vector3::Cross(m.positions[b] - m.positions[a], m.positions[c] - m.positions[a]);
        Vector3 normals = m.normals[a] + m.normals[b] + m.normals[c];
        // The length is twice the triangle's area. A sliver must be caught here, because its
        // direction would mean nothing in the dot product below.
        if (face.Magnitude() < 1e-7f)
            return ::testing::AssertionFailure() << "triangle " << i / 3 << " has no area";
        // The limit is a cosine: face and summed normals must be less than about 87 degrees apart,
        // which leaves room for smooth normals that lean away from a flat face.
        if (Vector3::Dot(face.Normalized(), normals.Normalized()) <= 0.05f)
            return ::testing::AssertionFailure() << "triangle " << i / 3 << " faces away from its normals";
    }
    return ::testing::AssertionSuccess();
}

struct PrimitiveCase {
    const char* name;
    std::function<MeshData()> make;
    Vector3 size;
};

// Names the case in failure messages instead of dumping its bytes.
void PrintTo(const PrimitiveCase& c, std::ostream* os) {
    *os << c.name;
}

class PrimitiveTest : public ::testing::TestWithParam<PrimitiveCase> {};

TEST_P(PrimitiveTest, IsValidSizedAndFacesOutward) {
    const MeshData m = GetParam().make();
    std::string error;
    ASSERT_TRUE(m.Validate(&error)) << error;
    ASSERT_GT(m.TriangleCount(), 0u);
    // Validate accepts empty optional arrays, so the counts are asserted here, before
    // FrontFacesOutward reads a normal for each index.
    ASSERT_EQ(m.normals.size(), m.VertexCount());
    ASSERT_EQ(m.uvs.size(), m.VertexCount());

    MeshBounds b = m.CalculateBounds();
    Vector3 size = GetParam().size;
    EXPECT_NEAR(b.Size().x, size.x, 1e-4f);
    EXPECT_NEAR(b.Size().y, size.y, 1e-4f);
    EXPECT_NEAR(b.Size().z, size.z, 1e-4f);
    EXPECT_NEAR(b.Center().Magnitude(), 0.0f, 1e-4f) << "centred on its origin";

    for (const Vector3& n : m.normals)
        EXPECT_NEAR(n.Magnitude(), 1.0f, 1e-4f);
    for (const Vector2& uv : m.uvs) {
        EXPECT_GE(uv.x, -1e-5f);
        EXPECT_LE(uv.x, 1 + 1e-5f);
        EXPECT_GE(uv.y, -1e-5f);
        EXPECT_LE(uv.y, 1 + 1e-5f);
    }
    EXPECT_TRUE(FrontFacesOutward(m));
}

// The last argument makes each case's name part of its test's name, so names must be unique and
// hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    All, PrimitiveTest,
    ::testing::Values(PrimitiveCase{"Box", [] { return Primitives::Box(); }, {1, 1, 1}},
                      PrimitiveCase{"RoundedBox",
                                    [] {
                                        return Primitives::RoundedBox({2, 1, 1.5f}, 0.2f, 3);
                                    },
                                    {2, 1, 1.5f}},
                      PrimitiveCase{"RoundedBoxFullRound",
                                    [] {
                                        // A radius of half the edge leaves 1 - 2 * 0.5 = 0 for the
                                        // flat part of each face, the limit where triangles could
                                        // collapse and fail the area check.
                                        return Primitives::RoundedBox({1, 1, 1}, 0.5f, 2);
                                    },
                                    {1, 1, 1}},
                      PrimitiveCase{"Plane", [] { return Primitives::Plane(); }, {10, 0, 10}},
                      PrimitiveCase{"PlaneSubdivided", [] { return Primitives::Plane(4); }, {10, 0, 10}},
                      PrimitiveCase{"Quad", [] { return Primitives::Quad(); }, {1, 1, 0}},
                      PrimitiveCase{"Disc", [] { return Primitives::Disc(32); }, {1, 0, 1}},
                      PrimitiveCase{"Cylinder", [] { return Primitives::Cylinder(24); }, {1, 2, 1}},
                      PrimitiveCase{"Cone", [] { return Primitives::Cone(24); }, {1, 1, 1}},
                      PrimitiveCase{"Sphere", [] { return Primitives::Sphere(24, 16); }, {1, 1, 1}},
                      PrimitiveCase{"Capsule", [] { return Primitives::Capsule(24, 16); }, {1, 2, 1}},
                      // Seven dashes of 7/16 of a cell: a cell less 9/16 of one from end to end.
                      PrimitiveCase{
                          "Dashes", [] { return Primitives::Dashes(7, 0.4375f); }, {1, 0, 1 - 0.5625f / 7}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Primitives, DashesSitInTheMiddleOfTheirCells) {
    MeshData m = Primitives::Dashes(4, 0.5f);
    ASSERT_EQ(m.TriangleCount(), 8u);
    for (int i = 0; i < 4; ++i) {
        float lo = 1, hi = -1;
        for (int v = 0; v < 4; ++v) {
            // Relies on each dash owning four consecutive vertices, in the order of the cells
            // along Z.
            const float z = m.positions[static_cast<size_t>(i * 4 + v)].z;
            lo = std::min(lo, z);
            hi = std::max(hi, z);
        }
        // A cell is 1/4 long and a dash half of that, so it reaches 0.0625 either side of the
        // centre. Cell 0 is centred on -0.375 and its dash runs from -0.4375 to -0.3125.
        const float centre = -0.5f + (static_cast<float>(i) + 0.5f) / 4;
        EXPECT_NEAR(lo, centre - 0.0625f, 1e-6f) << i;
        EXPECT_NEAR(hi, centre + 0.0625f, 1e-6f) << i;
    }
}

TEST(Primitives, FacingDirectionsAndSubdivision) {
    // The quad must face a default camera (looking along +Z); the ground plane faces up.
    for (const Vector3& n : Primitives::Quad().normals)
        EXPECT_EQ(n, Vector3::Back());
    for (const Vector3& n : Primitives::Plane(3).normals)
        EXPECT_EQ(n, Vector3::Up());
    // Four cells a side need 5 * 5 = 25 vertices and 4 * 4 * 2 = 32 triangles.
    MeshData plane = Primitives::Plane(4);
    EXPECT_EQ(plane.VertexCount(), 25u);
    EXPECT_EQ(plane.TriangleCount(), 32u);
}

struct ValidateCase {
    const char* name;
    std::function<void(MeshData&)> spoil;
    // Part of the message Validate must give, so a refusal for another cause fails the case.
    const char* reason;
};

void PrintTo(const ValidateCase& c, std::ostream* os) {
    *os << c.name;
}

class ValidateTest : public ::testing::TestWithParam<ValidateCase> {};

TEST_P(ValidateTest, RefusesBrokenData) {
    MeshData m = Primitives::Quad();
    GetParam().spoil(m);
    std::string error;
    EXPECT_FALSE(m.Validate(&error));
    EXPECT_NE(error.find(GetParam().reason), std::string::npos) << error;
}

// The quad has 4 vertices and 6 indices: index 4 is the first past the end, and removing one index
// leaves 5. An optional array must be empty or exactly as long as positions, so short and long
// ones are both refused.
INSTANTIATE_TEST_SUITE_P(
    All, ValidateTest,
    ::testing::Values(
        ValidateCase{"IndexOutOfRange", [](MeshData& m) { m.indices[4] = 4; }, "out of range"},
        ValidateCase{"PartialTriangle", [](MeshData& m) { m.indices.pop_back(); }, "multiple of 3"},
        ValidateCase{"ShortNormals", [](MeshData& m) { m.normals.pop_back(); }, "normals"},
        ValidateCase{"LongUvs", [](MeshData& m) { m.uvs.push_back({}); }, "uvs"},
        ValidateCase{"ShortColors", [](MeshData& m) { m.colors = {Color::White()}; }, "colors"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MeshData, OptionalArraysMayBeEmpty) {
    MeshData m;
    m.positions = {{0, 0, 0}, {0, 1, 0}, {1, 0, 0}};
    m.indices = {0, 1, 2};
    EXPECT_TRUE(m.Validate());
}

TEST(MeshData, AppendMovesVerticesAndOffsetsIndices) {
    MeshData merged = Primitives::Quad();
    MeshData part = Primitives::Quad();
    part.SetColor(Color(1, 0, 0));
    merged.Append(part, Matrix4x4::TRS({0, 0, 5}, Quaternion::Euler(0, 90, 0), {2, 2, 2}));

    ASSERT_TRUE(merged.Validate());
    ASSERT_EQ(merged.VertexCount(), 8u);
    // Index 6 is the first of the second quad; its 0 became 4, the number of vertices already
    // there.
    EXPECT_EQ(merged.indices[6], 4u);
    // +90 about Y maps +Z onto +X, so the quad's -Z normal becomes -X and its +X corner goes to -Z.
    EXPECT_NEAR(merged.normals[4].x, -1.0f, 1e-5f);
    // The rotation takes (1, -1, 0) to (0, -1, -1), and the move by 5 along Z puts it at (0, -1,
    // 4).
    Vector3 corner = merged.positions[7];  // (0.5, -0.5, 0) scaled by 2
    EXPECT_NEAR(corner.x, 0.0f, 1e-5f);
    EXPECT_NEAR(corner.y, -1.0f, 1e-5f);
    EXPECT_NEAR(corner.z, 4.0f, 1e-5f);
    // The first part had no colours: it becomes white rather than taking the second part's.
    ASSERT_EQ(merged.colors.size(), 8u);
    EXPECT_EQ(merged.colors[0], Color::White());
    EXPECT_EQ(merged.colors[4], Color(1, 0, 0));
    EXPECT_TRUE(FrontFacesOutward(merged));
}

TEST(MeshData, AppendWithMirrorOrNonUniformScaleKeepsFrontFaces) {
    // One negative axis reverses the winding, so the triangles have to be turned back. Two, as in
    // (-2, -1, 1), amount to a half turn and a stretch, where the order must stay.
    for (Vector3 scale : {Vector3{-1, 1, 1}, Vector3{1, 3, 0.5f}, Vector3{-2, -1, 1}}) {
        MeshData m;
        m.Append(Primitives::Sphere(12, 8), Matrix4x4::TRS({}, Quaternion::Euler(20, 30, 0), scale));
        EXPECT_TRUE(FrontFacesOutward(m)) << scale.x << " " << scale.y << " " << scale.z;
    }
}

TEST(MeshData, ClearKeepsCapacityForRebuilds) {
    MeshData m = Primitives::Sphere();
    // Equal capacity after Clear means the storage was kept, so refilling to the same size needs
    // no new allocation.
    const size_t capacity = m.positions.capacity();
    m.Clear();
    EXPECT_EQ(m.VertexCount(), 0u);
    EXPECT_EQ(m.positions.capacity(), capacity);
}

TEST(MeshData, RecalculateNormalsFollowsWinding) {
    MeshData m = Primitives::Box();
    m.normals.clear();
    m.RecalculateNormals();
    // Normals derived from the winding agree with it even on a box turned inside out, so the check
    // of face 0 below is needed to fix the actual direction.
    EXPECT_TRUE(FrontFacesOutward(m));
    // Face 0 of the box faces -Z and its corners are not shared with other faces.
    EXPECT_NEAR(m.normals[0].z, -1.0f, 1e-5f);
}

}  // namespace
}  // namespace engine
