#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <utility>
#include <vector>

#include "game/trail/FlatRibbon.h"
#include "game/trail/TrailRibbon.h"

using engine::Vector3;
using namespace trailtown;

namespace {

void ExpectNear(Vector3 a, Vector3 b, float eps = 1e-5f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

TEST(TrailRibbonTest, TwoPointsGiveElevenCurvePointsFortyVerticesAndEightCornerCaps) {
    std::vector<Vector3> drawn{{0, 0, 0}, {1, 0, 0}};
    std::vector<Vector3> curve;
    GenerateSmoothCurve(drawn, 10, curve);
    ASSERT_EQ(curve.size(), 11u);
    engine::MeshData mesh;
    BuildRibbonMesh(curve, 1, 8, mesh);
    EXPECT_EQ(mesh.positions.size(), 40u);
    EXPECT_EQ(mesh.uvs.size(), 40u);
    EXPECT_EQ(mesh.indices.size(), 114u);
    std::string error;
    EXPECT_TRUE(mesh.Validate(&error)) << error;
}

TEST(TrailRibbonTest, StraightTrailHasItsBodyEitherSideAndHalfDiscCapsBeyondTheEnds) {
    std::vector<Vector3> p{{0, 0, 0}, {0.5f, 0, 0}, {1, 0, 0}};
    engine::MeshData m;
    const int R = 8;
    BuildRibbonMesh(p, 1, R, m);
    const size_t n = p.size();
    for (size_t k = 0; k < n; ++k) {
        size_t b = R + 1 + 2 * k;
        ExpectNear(m.positions[b], p[k] + Vector3{0, 0, 0.5f});
        ExpectNear(m.positions[b + 1], p[k] - Vector3{0, 0, 0.5f});
        EXPECT_EQ(m.uvs[b].x, 0);
        EXPECT_EQ(m.uvs[b + 1].x, 1);
        EXPECT_FLOAT_EQ(m.uvs[b].y, static_cast<float>(k) / (n - 1));
    }
    // Start cap from (0,0,-0.5) round the back (x < 0) to (0,0,0.5); v is the plain vertex number.
    ExpectNear(m.positions[1], {0, 0, -0.5f});
    ExpectNear(m.positions[R], {0, 0, 0.5f});
    for (int i = 0; i < R; ++i) {
        Vector3 v = m.positions[1 + i];
        EXPECT_LE(v.x, 1e-5f);
        EXPECT_NEAR(Vector3::Distance(v, p[0]), 0.5f, 1e-5);
        EXPECT_FLOAT_EQ(m.uvs[1 + i].y, static_cast<float>(i));
    }
    size_t e = R + 1 + 2 * n;
    ExpectNear(m.positions[e], p[n - 1]);
    ExpectNear(m.positions[e + 1], {1, 0, 0.5f});
    ExpectNear(m.positions[e + R], {1, 0, -0.5f});
    for (int k = 0; k < R; ++k)
        EXPECT_GE(m.positions[e + 1 + k].x, 1 - 1e-5f);

    // Index layout: the fan, the body pairs and the empty last triple of each cap.
    EXPECT_EQ((std::vector<uint32_t>{m.indices[0], m.indices[1], m.indices[2]}),
              (std::vector<uint32_t>{0, 1, 2}));
    size_t lastCap = 3 * (R - 1);
    EXPECT_EQ((std::vector<uint32_t>{m.indices[lastCap], m.indices[lastCap + 1], m.indices[lastCap + 2]}),
              (std::vector<uint32_t>{0, 0, 0}));
    uint32_t b = R + 1;
    EXPECT_EQ((std::vector<uint32_t>(m.indices.begin() + 3 * R, m.indices.begin() + 3 * R + 6)),
              (std::vector<uint32_t>{b, b + 2, b + 1, b + 1, b + 2, b + 3}));
}

TEST(TrailRibbonTest, CurvePassesThroughEveryPointAndBendsByItsNeighbours) {
    std::vector<Vector3> drawn{{0, 0, 0}, {2, 0, 0}, {2, 0, 2}, {4, 0, 2}};
    std::vector<Vector3> curve;
    GenerateSmoothCurve(drawn, 10, curve);
    ASSERT_EQ(curve.size(), 31u);
    for (size_t i = 0; i < drawn.size(); ++i)
        EXPECT_EQ(curve[i * 10], drawn[i]);
    // The second segment runs along z, but early on it still carries the first segment's +x heading.
    EXPECT_NEAR(curve[13].x, 0.5f * (4 + 2 * 0.3f - 6 * 0.09f + 4 * 0.027f), 1e-5);
    EXPECT_NEAR(curve[15].x, 2, 1e-5) << "symmetric neighbours: back on the line half-way";
    // The first segment's missing neighbour is the first point: the curve starts along the first chord.
    EXPECT_EQ(CatmullRom(drawn[0], drawn[0], drawn[1], drawn[2], 0), drawn[0]);
}

// Every sample is CatmullRom of its segment at j / s, for tables of sample times of every size and
// beyond (GenerateSmoothCurve keeps t, t^2, t^3 for 32 samples).
TEST(TrailRibbonTest, EverySampleIsCatmullRomAtItsTime) {
    std::vector<Vector3> drawn{{0, 0, 0}, {2, 1, 0}, {2, 0, 2}, {4, -1, 2}, {5, 0, -3}};
    std::vector<Vector3> curve;
    for (int s : {1, 3, 10, 32, 33, 40}) {
        GenerateSmoothCurve(drawn, s, curve);
        ASSERT_EQ(curve.size(), static_cast<size_t>(s) * (drawn.size() - 1) + 1);
        const size_t m = drawn.size();
        for (size_t i = 0; i + 1 < m; ++i) {
            Vector3 p0 = drawn[i == 0 ? 0 : i - 1], p3 = drawn[i + 2 < m ? i + 2 : i + 1];
            for (int j = 0; j < s; ++j)
                ASSERT_EQ(curve[i * s + j], CatmullRom(p0, drawn[i], drawn[i + 1], p3,
                                                       static_cast<float>(j) / static_cast<float>(s)))
                    << s << " subdivisions, segment " << i << ", sample " << j;
        }
        EXPECT_EQ(curve.back(), drawn.back());
    }
}

struct RepeatCase {
    int curvePoints;
    float spacing;
    float tiling;
    int expected;
};

class TextureRepeat : public ::testing::TestWithParam<RepeatCase> {};

TEST_P(TextureRepeat, RoundsHalvesToEven) {
    const RepeatCase& c = GetParam();
    EXPECT_EQ(RibbonTextureRepeat(c.curvePoints, c.spacing, c.tiling), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, TextureRepeat,
                         ::testing::Values(RepeatCase{11, 1, 1, 1},    // 0.55
                                           RepeatCase{51, 1, 1, 3},    // 2.55
                                           RepeatCase{50, 1, 1, 2},    // 2.5
                                           RepeatCase{70, 1, 1, 4},    // 3.5
                                           RepeatCase{10, 1, 1, 0},    // 0.5
                                           RepeatCase{30, 1, 1, 2},    // 1.5
                                           RepeatCase{25, 2, 1, 2},    // 2.5 by spacing
                                           RepeatCase{35, 1, 2, 4}));  // 3.5 by tiling

TEST(TrailRibbonTest, FewPointsAndDegenerateCapsStaySafe) {
    engine::MeshData m;
    std::vector<Vector3> one{{1, 0, 1}};
    BuildRibbonMesh(one, 1, 8, m);
    std::string error;
    EXPECT_TRUE(m.Validate(&error)) << error;
    std::vector<Vector3> two{{0, 0, 0}, {1, 0, 0}};
    BuildRibbonMesh(two, 1, 1, m);  // one cap vertex: no 0/0 angle
    for (const Vector3& v : m.positions)
        EXPECT_TRUE(std::isfinite(v.x) && std::isfinite(v.z));
    BuildRibbonMesh(two, 1, -3, m);
    EXPECT_TRUE(m.Validate(&error)) << error;
}

// Rebuilds reuse the caller's buffers without clearing them first: what was there before must not show.
TEST(TrailRibbonTest, RebuildIntoUsedBuffersMatchesAFreshBuildBitForBit) {
    auto drawn = [](int n, float lift) {
        std::vector<Vector3> p;
        for (int i = 0; i < n; ++i) {
            float a = static_cast<float>(i) * 0.37f;
            p.push_back({a, lift * std::cos(a), std::sin(a * 0.5f) * 3});
        }
        return p;
    };
    auto sameBits = [](const auto& a, const auto& b) {
        return a.size() == b.size() &&
               (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(a[0])) == 0);
    };
    std::vector<Vector3> curve;
    engine::MeshData used;
    used.normals.resize(3);
    used.colors.resize(3);
    // Long, short, growing one point at a time, level and raised: as a trail is drawn and redrawn.
    std::vector<std::pair<int, float>> runs{{301, 0}, {40, 0},     {41, 0}, {42, 0.5f},
                                            {3, 0},   {120, 0.2f}, {2, 0}};
    for (auto [n, lift] : runs) {
        for (int R : {8, 1, 0}) {
            auto p = drawn(n, lift);
            std::vector<Vector3> freshCurve;
            GenerateSmoothCurve(p, 10, freshCurve);
            GenerateSmoothCurve(p, 10, curve);
            ASSERT_TRUE(sameBits(freshCurve, curve)) << n << " points";
            if (lift == 0)
                for (Vector3& q : curve)
                    q.y = 0;
            engine::MeshData fresh;
            BuildRibbonMesh(curve, 0.8f, R, fresh);
            BuildRibbonMesh(curve, 0.8f, R, used);
            EXPECT_TRUE(sameBits(fresh.positions, used.positions)) << n << " points, R " << R;
            EXPECT_TRUE(sameBits(fresh.uvs, used.uvs)) << n << " points, R " << R;
            EXPECT_TRUE(sameBits(fresh.indices, used.indices)) << n << " points, R " << R;
            EXPECT_TRUE(used.normals.empty() && used.colors.empty());
        }
    }
}

struct FlatCase {
    int points;
    int subdivisions;
    float y;
    float width;
    int R;
};

// The trail's one-pass rebuild against the general builders it stands for. Point counts either side of
// its four-point groups, subdivisions past its table of sample times and none, a ground below zero, a
// signed zero and a height that is not finite (no level direction), caps of every degenerate size, and
// scratch and mesh reused from the case before, longer or shorter.
TEST(TrailRibbonTest, FlatRibbonMatchesSmoothingLayingAndBuildingBitForBit) {
    const FlatCase cases[] = {
        {301, 10, 0.0f, 1, 8}, {2, 10, 0.0f, 1, 8},      {3, 1, 0.02f, 1, 8},  {4, 1, 0.0f, 0.8f, 8},
        {5, 1, -0.0f, 1, 8},   {6, 1, 0.0f, 1, 0},       {1, 10, 0.5f, 1, 8},  {0, 10, 0.0f, 1, 8},
        {40, 3, -2.5f, 2, 1},  {41, 33, 0.17f, 1, 8},    {42, 0, 0.0f, 1, 8},  {120, 10, 0.0f, -1, -3},
        {30, 10, NAN, 1, 8},   {30, 10, INFINITY, 1, 8}, {150, 7, 1e6f, 1, 8}, {7, 10, 0.0f, 1, 2},
    };
    auto sameBits = [](const auto& a, const auto& b) {
        return a.size() == b.size() &&
               (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(a[0])) == 0);
    };
    FlatRibbonScratch scratch;
    engine::MeshData reused;
    for (const FlatCase& c : cases) {
        std::vector<Vector3> drawn;
        for (int i = 0; i < c.points; ++i) {
            float a = static_cast<float>(i) * 0.41f;
            // Raised and uneven on purpose: the builder must ignore the drawn heights.
            drawn.push_back({std::cos(a) * a, std::sin(a * 3), std::sin(a) * a});
        }
        if (c.points > 4) drawn[3] = drawn[2];  // a repeated point: a direction of zero length
        std::vector<Vector3> curve;
        GenerateSmoothCurve(drawn, c.subdivisions, curve);
        for (Vector3& p : curve)
            p.y = c.y;
        engine::MeshData expected;
        BuildRibbonMesh(curve, c.width, c.R, expected);

        FlatRibbonScratch freshScratch;
        engine::MeshData fresh;
        EXPECT_EQ(BuildFlatRibbon(drawn, c.subdivisions, c.y, c.width, c.R, freshScratch, fresh),
                  curve.size());
        EXPECT_EQ(SmoothCurvePointCount(drawn.size(), c.subdivisions), curve.size());
        BuildFlatRibbon(drawn, c.subdivisions, c.y, c.width, c.R, scratch, reused);
        for (const engine::MeshData* m : {&fresh, &reused}) {
            const char* which = m == &fresh ? "fresh" : "reused";
            EXPECT_TRUE(sameBits(m->positions, expected.positions))
                << c.points << " points, y " << c.y << ", " << which;
            EXPECT_TRUE(sameBits(m->uvs, expected.uvs)) << c.points << " points, " << which;
            EXPECT_TRUE(sameBits(m->indices, expected.indices)) << c.points << " points, " << which;
            EXPECT_TRUE(m->normals.empty() && m->colors.empty());
        }
    }
}

}  // namespace
