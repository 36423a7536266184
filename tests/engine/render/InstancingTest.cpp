// Submissions of one mesh and state drawn as instances of one call must give the picture that one call
// per submission gives, and follow changes from frame to frame.
#include <gtest/gtest.h>

#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/render/Primitives.h"
#include "engine/render/ProceduralTextures.h"
#include "tests/engine/render/RenderTestSupport.h"

namespace engine::test {
namespace {

const Color CLEAR = Color::FromHex(0x203040);

struct Placed {
    const Mesh* mesh;
    Material material;
    Matrix4x4 model;
};

class InstancingTest : public GpuTest {
protected:
    void TearDown() override { Render().SetInstancing(true); }

    // From above and in front by default; `level` looks straight along +Z at the height of y = 0.5.
    static Image Draw(const std::vector<Placed>& scene, bool instancing, bool level = false) {
        Render().SetInstancing(instancing);
        Render().SetLighting(Lighting{});
        Render().BeginFrame(CLEAR);
        Render().SetCamera(level ? ViewMatrix({0, 0.5f, -6}, Quaternion::Identity())
                                 : ViewMatrix({0, 4, -6}, Quaternion::Euler(35, 0, 0)),
                           Matrix4x4::Perspective(50, 1, 0.3f, 50));
        for (const Placed& p : scene)
            Render().Submit(*p.mesh, p.material, p.model);
        Render().EndFrame();
        return Frame();
    }

    // Where a unit at world x shows on the level view's middle row: at 6 units a 50 degree view is 5.6
    // units high, about 23 pixels a unit.
    static int Column(float x) { return SIZE / 2 + static_cast<int>(x * 22.9f); }

    // The largest difference of any channel of any pixel, and how many pixels differ at all.
    static std::pair<int, int> Compare(const Image& a, const Image& b) {
        int worst = 0, differing = 0;
        for (int y = 0; y < a.height; ++y)
            for (int x = 0; x < a.width; ++x) {
                int d = 0;
                for (int c = 0; c < 3; ++c)
                    d = std::max(d, std::abs(a.At(x, y)[c] - b.At(x, y)[c]));
                worst = std::max(worst, d);
                differing += d > 0;
            }
        return {worst, differing};
    }
};

Material Coloured(Color c, bool lit = true) {
    Material m;
    m.color = c;
    m.lit = lit;
    return m;
}

TEST_F(InstancingTest, ManyMeshesAndStatesDrawTheSamePictureAsOneCallEach) {
    Mesh box(Primitives::Box()), sphere(Primitives::Sphere(12, 8)), quad(Primitives::Quad());
    auto glow = Texture::FromImage(Procedural::RadialGlow(32));
    auto checker = Texture::FromImage(Procedural::Checker(16, 4, Color::White(), Color(0.3f, 0.3f, 0.3f)));
    std::vector<Placed> scene;
    // A grid of boxes and spheres in five colours, some mirrored, some unlit, some textured.
    for (int i = 0; i < 24; ++i) {
        const float x = static_cast<float>(i % 6) - 2.5f, z = static_cast<float>(i / 6) * 1.2f;
        Material m =
            Coloured(Color::FromHex(0x2F80EDu + 0x301000u * static_cast<unsigned>(i % 5)), i % 7 != 3);
        if (i % 4 == 1) m.mainTexture = checker;
        const Vector3 scale = i % 5 == 2 ? Vector3{-0.6f, 0.6f, 0.6f} : Vector3{0.6f, 0.6f, 0.6f};
        scene.push_back({i % 3 == 0 ? &sphere : &box, m,
                         Matrix4x4::TRS({x, 0.3f, z}, Quaternion::Euler(0, 20.0f * i, 0), scale)});
    }
    // Two-sided quads seen from behind, and a large ground drawn late.
    for (int i = 0; i < 3; ++i) {
        Material m = Coloured(Color(0.9f, 0.8f, 0.2f));
        m.twoSided = true;
        scene.push_back(
            {&quad, m,
             Matrix4x4::TRS({-2.0f + 2.0f * i, 1.4f, 3.5f}, Quaternion::Euler(0, 180, 0), {0.8f, 0.8f, 1})});
    }
    Material ground = Coloured(Color(0.4f, 0.7f, 0.4f));
    ground.sortOrder = 5;
    scene.push_back({&box, ground, Matrix4x4::TRS({0, -0.05f, 2}, Quaternion::Identity(), {8, 0.1f, 8})});
    // Overlapping glass in back-to-front order, alternating colours, and soft blobs of one texture.
    for (int i = 0; i < 6; ++i) {
        Material glass = Coloured(i % 2 ? Color(1, 0.2f, 0.2f, 0.5f) : Color(0.2f, 0.2f, 1, 0.5f), false);
        glass.surface = SurfaceType::Transparent;
        scene.push_back(
            {&quad, glass,
             Matrix4x4::TRS({0.3f * i - 0.8f, 1.0f, 0.2f * i}, Quaternion::Identity(), {1.2f, 1.2f, 1})});
        Material blob = Coloured(Color(0, 0, 0, 0.4f), false);
        blob.mainTexture = glow;
        blob.surface = SurfaceType::Transparent;
        blob.sortOrder = -1;
        scene.push_back(
            {&quad, blob,
             Matrix4x4::TRS({1.5f - 0.5f * i, 0.02f, 1 + 0.4f * i}, Quaternion::Euler(90, 0, 0), {1, 1, 1})});
    }

    const Image separate = Draw(scene, false);
    const RenderStats one = Render().Stats();
    const Image instanced = Draw(scene, true);
    const RenderStats joined = Render().Stats();

    EXPECT_EQ(one.drawCalls, static_cast<int>(scene.size()));
    EXPECT_LT(joined.drawCalls, one.drawCalls / 2) << "repeated meshes share calls";
    EXPECT_EQ(joined.instances, one.instances);
    EXPECT_EQ(joined.triangles, one.triangles);
    auto [worst, differing] = Compare(separate, instanced);
    EXPECT_LE(worst, 1) << differing << " pixels differ";
    EXPECT_NE(PixelAt(instanced, SIZE / 2, SIZE / 2), PixelAt(instanced, 0, 0)) << "the scene is in view";
}

TEST_F(InstancingTest, AMovedOrRecolouredInstanceShowsItsNewStateNextFrame) {
    Mesh box(Primitives::Box());
    const Material red = Coloured(Color(1, 0, 0), false), green = Coloured(Color(0, 1, 0), false);
    auto at = [](float x) {
        return Matrix4x4::TRS({x, 0.5f, 0}, Quaternion::Identity(), {0.8f, 0.8f, 0.8f});
    };
    // Where a box at world x shows, on the row through the boxes' middle: at 6 units a 50 degree view
    // is 5.6 units high, about 23 pixels a unit.
    auto column = [](float x) { return SIZE / 2 + static_cast<int>(x * 22.9f); };
    const int row = SIZE / 2;

    Image before = Draw({{&box, red, at(-2)}, {&box, red, at(0)}, {&box, red, at(2)}}, true, true);
    EXPECT_EQ(Render().Stats().drawCalls, 1);
    for (float x : {-2.0f, 0.0f, 2.0f})
        EXPECT_TRUE(Near(PixelAt(before, column(x), row), {255, 0, 0}, 0)) << x;

    // The middle one moves to the right, the right one turns green; the others stay put.
    Image after = Draw({{&box, red, at(-2)}, {&box, red, at(1)}, {&box, green, at(2)}}, true, true);
    EXPECT_EQ(Render().Stats().drawCalls, 1) << "a colour is per instance";
    EXPECT_TRUE(Near(PixelAt(after, column(-2), row), {255, 0, 0}, 0));
    EXPECT_TRUE(Near(PixelAt(after, column(0), row), ToRgb(CLEAR), 0)) << "nothing left where it was";
    EXPECT_TRUE(Near(PixelAt(after, column(1), row), {255, 0, 0}, 0));
    EXPECT_TRUE(Near(PixelAt(after, column(2), row), {0, 255, 0}, 0));
}

Matrix4x4 At(float x, Vector3 scale = {0.8f, 0.8f, 0.8f}) {
    return Matrix4x4::TRS({x, 0.5f, 0}, Quaternion::Identity(), scale);
}

// A call that takes another place in the instance stream, or another mesh, than the call in its place
// the frame before draws its own instances with its own mesh.
TEST_F(InstancingTest, CallsFollowTheirMeshAndInstancesWhenTheFramesLayoutChanges) {
    Mesh box(Primitives::Box()), sphere(Primitives::Sphere(12, 8));
    const Material red = Coloured(Color(1, 0, 0), false);
    Material first = Coloured(Color(0, 1, 0), false);
    first.sortOrder = -1;  // drawn before the boxes
    const int row = SIZE / 2;
    struct Case {
        const char* what;
        std::vector<Placed> scene;
        std::vector<std::pair<float, Rgb>> expected;  // world x, colour
    };
    const Rgb R{255, 0, 0}, G{0, 255, 0}, bg = ToRgb(CLEAR);
    const std::vector<Case> frames = {
        {"three boxes, one call",
         {{&box, red, At(-2)}, {&box, red, At(0)}, {&box, red, At(2)}},
         {{-2, R}, {0, R}, {2, R}}},
        {"a sphere's call comes first",
         {{&sphere, first, At(-2)}, {&box, red, At(0)}, {&box, red, At(2)}},
         {{-2, G}, {0, R}, {2, R}}},
        {"the boxes start later in the stream",
         {{&sphere, first, At(-2)}, {&sphere, first, At(0)}, {&box, red, At(2)}},
         {{-2, G}, {0, G}, {2, R}}},
        {"the first call is the boxes again", {{&box, red, At(2)}}, {{-2, bg}, {0, bg}, {2, R}}},
    };
    for (const Case& c : frames) {
        const Image picture = Draw(c.scene, true, true);
        for (auto [x, colour] : c.expected)
            EXPECT_TRUE(Near(PixelAt(picture, Column(x), row), colour, 0)) << c.what << ", at x = " << x;
    }
}

// The instance stream gets bigger storage when a frame has more instances; calls placed as before
// keep drawing from it.
TEST_F(InstancingTest, CallsDrawRightAfterTheInstanceStreamGrows) {
    Mesh box(Primitives::Box()), sphere(Primitives::Sphere(12, 8));
    const Material red = Coloured(Color(1, 0, 0), false), green = Coloured(Color(0, 1, 0), false);
    const int row = SIZE / 2;
    Draw({{&box, red, At(-2)}, {&sphere, green, At(2)}}, true, true);
    std::vector<Placed> many = {{&box, red, At(-1)}, {&sphere, green, At(2)}};  // the box moved
    for (int i = 0; i < 2000; ++i)  // far behind the camera: more storage, nothing drawn
        many.push_back({&sphere, green,
                        Matrix4x4::TRS({0, 0.5f, -20.0f - i * 0.01f}, Quaternion::Identity(), {1, 1, 1})});
    Image after = Draw(many, true, true);
    EXPECT_TRUE(Near(PixelAt(after, Column(-1), row), {255, 0, 0}, 0));
    EXPECT_TRUE(Near(PixelAt(after, Column(-2), row), ToRgb(CLEAR), 0)) << "not where it was";
    EXPECT_TRUE(Near(PixelAt(after, Column(2), row), {0, 255, 0}, 0));
}

}  // namespace
}  // namespace engine::test
