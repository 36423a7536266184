/*
 * Draws small scenes into a hidden 128 x 128 window and checks single pixels, whole frames and the
 * renderer's counters. A typical test builds meshes and materials, calls BeginFrame, SetCamera,
 * Submit and EndFrame in that order, then reads the picture with Frame() or the numbers with
 * Stats(). The fixtures build on GpuTest, which opens one device and one renderer per suite.
 * Lighting, camera and instancing therefore carry over from one test to the next, so a test has to
 * set what its result depends on and put back what others take for granted.
 */
#include <epoxy/gl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Primitives.h"
#include "engine/render/ProceduralTextures.h"
#include "tests/engine/render/RenderTestSupport.h"

namespace engine::test {
namespace {

const Color CLEAR = Color::FromHex(0x203040);
// Three different channels, so that swapped channels would show, and low enough that no shaded
// result reaches 1 and gets clamped.
const Color ALBEDO(0.5f, 0.4f, 0.3f);

// The direction is the way the light travels, not the way to the light. A lit face gets albedo x
// (0.2 + 0.6 x cosine of the angle), with the cosine held at 0 for faces turned away. For the red
// channel 0.5 that is 0.4 head on, 0.25 at 60 degrees and 0.1 edge on.
Lighting TestLight(Vector3 direction) {
    Lighting l;
    l.direction = direction;
    l.color = Color::White();
    l.intensity = 0.6f;
    l.ambient = Color(0.2f, 0.2f, 0.2f);
    return l;
}

// A camera 3 units in front of the origin (at -Z) looking along +Z.
void LookAtOrigin(Renderer& r, float fov = 40) {
    // At the origin the 40 degree view is 2 x 3 x tan(20), about 2.18 units, high, or some 59
    // pixels per unit. The aspect of 1 matches the square window.
    r.SetCamera(ViewMatrix({0, 0, -3}, Quaternion::Identity()), Matrix4x4::Perspective(fov, 1, 0.3f, 100));
}

// Skips the lighting, so the colour reaches the picture unchanged and tests can compare it
// exactly.
Material Unlit(Color c) {
    Material m;
    m.color = c;
    m.lit = false;
    return m;
}

struct ShadedBoxCase {
    const char* name;
    bool lit;
    Vector3 lightDirection;
    // A negative component mirrors the box and reverses the winding of its triangles, so culling
    // has to allow for it or the front face vanishes. Uneven scales check that the normals keep
    // their direction and unit length.
    Vector3 scale;
    Color expected;
};

// Names the case in failure messages instead of dumping its bytes.
void PrintTo(const ShadedBoxCase& c, std::ostream* os) {
    *os << c.name;
}

// Combines the shared window with a table of cases; each case becomes a test of its own, named by
// the generator at the instantiation.
class ShadedBoxTest : public GpuTest, public ::testing::WithParamInterface<ShadedBoxCase> {};

TEST_P(ShadedBoxTest, CentreHasTheShadedColourAndCornersTheClearColour) {
    const ShadedBoxCase& c = GetParam();
    Mesh box(Primitives::Box());
    Material material;
    material.color = ALBEDO;
    material.lit = c.lit;
    // The lighting stays in the shared renderer, so each case sets its own.
    Render().SetLighting(TestLight(c.lightDirection));
    Render().BeginFrame(CLEAR);
    LookAtOrigin(Render());
    Render().Submit(box, material, Matrix4x4::TRS({}, Quaternion::Identity(), c.scale));
    Render().EndFrame();
    Image frame = Frame();
    EXPECT_TRUE(Near(PixelAt(frame, SIZE / 2, SIZE / 2), ToRgb(c.expected)));
    // The box's front face reaches only about 40 pixels from the centre even in the deepest case,
    // so the corners stay free. The clear colour is not shaded, hence no tolerance.
    for (auto [x, y] : {std::pair{0, 0}, {SIZE - 1, 0}, {0, SIZE - 1}, {SIZE - 1, SIZE - 1}})
        EXPECT_TRUE(Near(PixelAt(frame, x, y), ToRgb(CLEAR), 0)) << x << "," << y;
    // One box must cost exactly one call; clearing the picture does not count as a draw.
    EXPECT_EQ(Render().Stats().drawCalls, 1);
}

// The front face's normal is -Z: light travelling +Z hits it square on.
INSTANTIATE_TEST_SUITE_P(
    All, ShadedBoxTest,
    ::testing::Values(
        ShadedBoxCase{"LitFacingLight", true, {0, 0, 1}, {1, 1, 1}, {0.4f, 0.32f, 0.24f}},
        ShadedBoxCase{"LitEdgeOnGetsAmbientOnly", true, {1, 0, 0}, {1, 1, 1}, {0.1f, 0.08f, 0.06f}},
        ShadedBoxCase{
            "LitAt60Degrees", true, {0, -std::sqrt(3.0f) / 2, 0.5f}, {1, 1, 1}, {0.25f, 0.2f, 0.15f}},
        ShadedBoxCase{"Unlit", false, {0, 0, 1}, {1, 1, 1}, ALBEDO},
        ShadedBoxCase{"MirroredStaysVisibleAndLit", true, {0, 0, 1}, {-1, 1, 1}, {0.4f, 0.32f, 0.24f}},
        ShadedBoxCase{"ScaledKeepsItsShading", true, {0, 0, 1}, {1, 0.5f, 1.5f}, {0.4f, 0.32f, 0.24f}}),
    [](const auto& info) { return std::string(info.param.name); });

class SceneRenderTest : public GpuTest {};

TEST_F(SceneRenderTest, SideFacingTheLightIsBrighter) {
    Mesh box(Primitives::Box());
    Material material;
    material.color = ALBEDO;
    Render().SetLighting(TestLight({1, 0, 0}));  // travels +X: lights faces turned towards -X
    Render().BeginFrame(CLEAR);
    LookAtOrigin(Render());
    // Turned 45 degrees, the box shows its (former) -Z face on the left and +X face on the right.
    Render().Submit(box, material, Matrix4x4::TRS({}, Quaternion::Euler(0, 45, 0), Vector3::One()));
    Render().EndFrame();
    Image frame = Frame();
    Rgb left = PixelAt(frame, SIZE / 2 - 16, SIZE / 2), right = PixelAt(frame, SIZE / 2 + 16, SIZE / 2);
    // The left face meets the light at 45 degrees and gets 0.2 + 0.6 x 0.71, about 0.62 of the
    // albedo, while the right one gets only the ambient 0.2. Summed over the channels that is
    // about 191 against 61, so a margin of 60 is clear of rounding.
    EXPECT_GT(Brightness(left), Brightness(right) + 60) << left << " vs " << right;
    EXPECT_TRUE(Near(right, ToRgb({0.1f, 0.08f, 0.06f})));
}

TEST_F(SceneRenderTest, NearerOpaqueSurfaceWinsWhateverTheSubmissionOrder) {
    Mesh quad(Primitives::Quad());
    // With the near quad first, a missing depth test would let the far one paint over it. With the
    // far quad first, painting in order would hide the mistake, so both orders run.
    for (bool nearFirst : {true, false}) {
        Render().BeginFrame(CLEAR);
        LookAtOrigin(Render());
        Matrix4x4 nearModel = Matrix4x4::TRS({0, 0, -0.5f}, Quaternion::Identity(), Vector3::One());
        Matrix4x4 farModel = Matrix4x4::TRS({0, 0, 0.5f}, Quaternion::Identity(), {3, 3, 1});
        if (nearFirst) Render().Submit(quad, Unlit(Color(1, 0, 0)), nearModel);
        Render().Submit(quad, Unlit(Color(0, 1, 0)), farModel);
        if (!nearFirst) Render().Submit(quad, Unlit(Color(1, 0, 0)), nearModel);
        Render().EndFrame();
        Image frame = Frame();
        EXPECT_TRUE(Near(PixelAt(frame, SIZE / 2, SIZE / 2), {255, 0, 0}, 0)) << "near first: " << nearFirst;
        // Row 12 is 52 pixels above the centre. The near quad reaches only about 35, while the far
        // one, three units wide, fills the view, so this pixel proves that the far quad was drawn
        // at all.
        EXPECT_TRUE(Near(PixelAt(frame, SIZE / 2, 12), {0, 255, 0}, 0)) << "near first: " << nearFirst;
    }
}

// Background layers go under everything whatever their depth: a nearer one hides nothing behind it,
// the later of two overlapping ones shows, and transparent surfaces blend over them. Grouped into
// instances or drawn one by one, the picture is the same.
TEST_F(SceneRenderTest, BackgroundLiesUnderEverythingInSubmissionOrder) {
    Mesh quad(Primitives::Quad());
    // Builds on Unlit, so overlapping layers can be told apart by exact colours.
    auto background = [](Color c) {
        Material m = Unlit(c);
        m.surface = SurfaceType::Background;
        return m;
    };
    auto at = [](float x, float z, float size) {
        return Matrix4x4::TRS({x, 0, z}, Quaternion::Identity(), {size, size, 1});
    };
    Material glass = Unlit(Color(1, 1, 1, 0.5f));
    glass.surface = SurfaceType::Transparent;
    for (bool instancing : {true, false}) {
        // The switch belongs to the shared renderer and outlasts the frame, which is why the test
        // turns it back on at the end.
        Render().SetInstancing(instancing);
        Render().BeginFrame(CLEAR);
        LookAtOrigin(Render());
        // Nearest of all, yet under the rest; then a farther one over it on the right half.
        Render().Submit(quad, background(Color(1, 0, 0)), at(0, -1, 4));
        Render().Submit(quad, background(Color(0, 0, 1)), at(1, 2, 2.4f));
        Render().Submit(quad, Unlit(Color(0, 1, 0)), at(0, 1, 0.5f));  // behind both, in the middle
        Render().Submit(quad, glass, at(-0.6f, 0.5f, 0.3f));           // over the red, on the left
        Render().EndFrame();
        Image frame = Frame();
        SCOPED_TRACE(instancing ? "instanced" : "one call each");
        // The green quad lies at z = 1, behind the red layer at z = -1. It shows only if
        // background layers leave no depth that would hide it.
        EXPECT_TRUE(Near(PixelAt(frame, SIZE / 2, SIZE / 2), {0, 255, 0}, 0));
        EXPECT_TRUE(Near(PixelAt(frame, 8, 8), {255, 0, 0}, 0));
        // The blue layer is farther away than the red one but was submitted later, so here
        // submission order has to win over depth.
        EXPECT_TRUE(Near(PixelAt(frame, SIZE - 8, SIZE / 2), {0, 0, 255}, 0));
        // The glass covers columns 26 to 41 or so and the blue layer starts near 57, so column 38
        // shows half white over red alone: 255, 128, 128.
        EXPECT_TRUE(Near(PixelAt(frame, SIZE / 2 - 26, SIZE / 2), {255, 128, 128}, 2));
    }
    Render().SetInstancing(true);
}

TEST_F(SceneRenderTest, BackFacesAreCulledUnlessTwoSided) {
    Mesh quad(Primitives::Quad());
    for (bool twoSided : {false, true}) {
        Material m = Unlit(Color(1, 1, 0));
        m.twoSided = twoSided;
        Render().BeginFrame(CLEAR);
        LookAtOrigin(Render());
        // The quad faces -Z, towards the camera; half a turn about Y leaves only its back in view.
        Render().Submit(quad, m, Matrix4x4::TRS({}, Quaternion::Euler(0, 180, 0), Vector3::One()));
        Render().EndFrame();
        Rgb centre = PixelAt(Frame(), SIZE / 2, SIZE / 2);
        EXPECT_TRUE(Near(centre, twoSided ? Rgb{255, 255, 0} : ToRgb(CLEAR), 0)) << "two-sided: " << twoSided;
    }
}

// One blending scene and the colour its centre pixel must have. Every quad covers the centre, so
// all of them take part in the result.
struct BlendCase {
    const char* name;
    // Unlit quads submitted in this order: colour and distance from the camera's focus (negative is nearer).
    std::vector<std::pair<Material, float>> quads;
    Rgb expected;
};

void PrintTo(const BlendCase& c, std::ostream* os) {
    *os << c.name;
}

// The alpha of c is the share of the new colour; the rest comes from what is already in the
// picture.
Material Glass(Color c) {
    Material m = Unlit(c);
    m.surface = SurfaceType::Transparent;
    return m;
}

class BlendTest : public GpuTest, public ::testing::WithParamInterface<BlendCase> {};

// Black adds nothing to a blend, so the expected values depend on the quads alone. The tolerance
// of 2 takes up the rounding of each blend step.
TEST_P(BlendTest, CentrePixel) {
    Mesh quad(Primitives::Quad());
    Render().BeginFrame(Color::Black());
    LookAtOrigin(Render());
    for (const auto& [material, z] : GetParam().quads)
        Render().Submit(quad, material, Matrix4x4::TRS({0, 0, z}, Quaternion::Identity(), Vector3::One()));
    Render().EndFrame();
    EXPECT_TRUE(Near(PixelAt(Frame(), SIZE / 2, SIZE / 2), GetParam().expected, 2));
}

// Half red over blue gives 128, 0, 128. In the back-to-front case green over black is 0, 128, 0,
// and half red over that is 128, 64, 0; blended in the order submitted it would be 64, 128, 0.
INSTANTIATE_TEST_SUITE_P(
    All, BlendTest,
    ::testing::Values(BlendCase{"TransparentOverOpaque",
                                {{Glass(Color(1, 0, 0, 0.5f)), -0.5f}, {Unlit(Color(0, 0, 1)), 0.5f}},
                                {128, 0, 128}},
                      BlendCase{"TransparentBehindOpaqueIsHidden",
                                {{Unlit(Color(0, 0, 1)), -0.5f}, {Glass(Color(1, 0, 0, 0.5f)), 0.5f}},
                                {0, 0, 255}},
                      // Submitted near first: only back-to-front drawing gives red over (green over black).
                      BlendCase{"TransparentsDrawBackToFront",
                                {{Glass(Color(1, 0, 0, 0.5f)), -0.5f}, {Glass(Color(0, 1, 0, 0.5f)), 0.5f}},
                                {128, 64, 0}},
                      BlendCase{"OpaqueIgnoresAlpha", {{Unlit(Color(0, 1, 0, 0.2f)), 0}}, {0, 255, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

struct TexelCase {
    const char* name;
    // The texture coordinate becomes u x scale + offset, in that order. With scale 0.5 and offset
    // 0.5, u = 1/8 becomes 0.5625, the green texel; adding the offset first would give 0.3125, the
    // red one.
    Vector2 scale;
    Vector2 offset;
    std::vector<Rgb> expected;  // at u = 1/8, 3/8, 5/8, 7/8 across the quad
};

void PrintTo(const TexelCase& c, std::ostream* os) {
    *os << c.name;
}

class TextureTransformTest : public GpuTest, public ::testing::WithParamInterface<TexelCase> {};

TEST_P(TextureTransformTest, ScaleAndOffsetPickTheTexel) {
    // 2x1: left texel red, right texel green; point-sampled and repeating.
    const uint8_t pixels[] = {255, 0, 0, 255, 0, 255, 0, 255};
    Material m = Unlit(Color::White());
    // Point sampling keeps the two texels pure, so the comparison needs no tolerance, and
    // repeating brings coordinates past 1 back to the start.
    m.mainTexture = Texture::FromPixels(2, 1, pixels, {FilterMode::Point, WrapMode::Repeat, false});
    m.textureScale = GetParam().scale;
    m.textureOffset = GetParam().offset;
    Mesh quad(Primitives::Quad());
    Render().BeginFrame(CLEAR);
    // Identity camera and projection: a quad scaled by 2 covers the whole viewport.
    Render().SetCamera(Matrix4x4::Identity(), Matrix4x4::Identity());
    Render().Submit(quad, m, Matrix4x4::TRS({}, Quaternion::Identity(), {2, 2, 1}));
    Render().EndFrame();
    Image frame = Frame();
    // The samples are at columns 16, 48, 80 and 112, the middles of four equal quarters. The
    // colour changes fall on multiples of 32, well away from them. Each case must list four
    // colours.
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(Near(PixelAt(frame, SIZE * (2 * i + 1) / 8, SIZE / 2), GetParam().expected[i], 0))
            << "sample " << i;
}

const Rgb R{255, 0, 0}, G{0, 255, 0};
// DoubleScaleRepeats turns the four sample coordinates into 0.25, 0.75, 1.25 and 1.75. The last
// two wrap to 0.25 and 0.75, which gives red, green, red, green.
INSTANTIATE_TEST_SUITE_P(All, TextureTransformTest,
                         ::testing::Values(TexelCase{"Default", {1, 1}, {0, 0}, {R, R, G, G}},
                                           TexelCase{"HalfOffsetWraps", {1, 1}, {0.5f, 0}, {G, G, R, R}},
                                           TexelCase{"HalfScale", {0.5f, 1}, {0, 0}, {R, R, R, R}},
                                           TexelCase{"DoubleScaleRepeats", {2, 1}, {0, 0}, {R, G, R, G}},
                                           TexelCase{"ScaleThenOffset", {0.5f, 1}, {0.5f, 0}, {G, G, G, G}}),
                         [](const auto& info) { return std::string(info.param.name); });

// Ground bigger than the view has to be clipped at every edge of it, and must still cover the view.
TEST_F(SceneRenderTest, GroundReachingPastTheViewCoversItAll) {
    // A camera above the ground, tilted down by pitch degrees.
    struct Pose {
        Vector3 position;
        float pitch;
    };
    Mesh plane(Primitives::Plane());
    // The view reaches 30 degrees above its centre line, so even the flattest pose, pitch 45,
    // looks at least 15 degrees below the horizon. No pixel can show sky, and any black one is a
    // hole left by clipping.
    for (const Pose& pose : {Pose{{0, 5, 0}, 90}, Pose{{0, 3, -1}, 57}, Pose{{0, 0.5f, -4}, 45}}) {
        Render().BeginFrame(Color::Black());
        Render().SetCamera(ViewMatrix(pose.position, Quaternion::Euler(pose.pitch, 0, 0)),
                           Matrix4x4::Perspective(60, 1, 0.3f, 50));
        Render().Submit(plane, Unlit(Color(1, 0, 0)), Matrix4x4::Identity());
        // A green plane just 0.01 lower, submitted after the red one. It must stay hidden, so the
        // test also catches depth values too coarse to separate the two.
        Render().Submit(plane, Unlit(Color(0, 1, 0)),
                        Matrix4x4::TRS({0, -0.01f, 0}, Quaternion::Identity(), {1, 1, 1}));
        Render().EndFrame();
        Image frame = Frame();
        int missing = 0;
        // Counts any pixel that is not pure red, whether it is a black gap or green showing
        // through.
        for (int y = 0; y < SIZE; ++y)
            for (int x = 0; x < SIZE; ++x)
                missing += PixelAt(frame, x, y) != Rgb{255, 0, 0};
        EXPECT_EQ(missing, 0) << "pitch " << pose.pitch;
    }
}

// Far away a texture is sampled from its smaller levels, which must be there and be its averages: a
// fine black and white checker seen small turns an even grey (a missing level would sample black).
TEST_F(SceneRenderTest, DistantTextureSamplesItsAveragedLevels) {
    Material m = Unlit(Color::White());
    m.mainTexture = Texture::FromImage(Procedural::Checker(64, 64, Color::White(), Color::Black()));
    Mesh quad(Primitives::Quad());
    Render().BeginFrame(CLEAR);
    // With identity matrices the window spans 2 units, so the scale 8 / 128 x 2 = 0.125 makes the
    // quad 8 pixels wide.
    Render().SetCamera(Matrix4x4::Identity(), Matrix4x4::Identity());
    // 64 texels across 8 pixels: level 3 (8 x 8), all 50 % grey.
    Render().Submit(quad, m,
                    Matrix4x4::TRS({}, Quaternion::Identity(), {8.0f / SIZE * 2, 8.0f / SIZE * 2, 1}));
    Render().EndFrame();
    Rgb c = PixelAt(Frame(), SIZE / 2, SIZE / 2);
    // The mean of 0 and 255 is 127.5, and the small tolerance allows for rounding at each level.
    // Sampling the full-size level would risk plain black or white.
    EXPECT_TRUE(Near(c, {128, 128, 128}, 4)) << c;
}

TEST_F(SceneRenderTest, ImageTopRowIsDrawnAtTheTop) {
    Image image(1, 2);
    image.SetPixel(0, 0, Color(1, 0, 0));  // top
    image.SetPixel(0, 1, Color(0, 0, 1));  // bottom
    Material m = Unlit(Color::White());
    // Point sampling keeps the two rows from mixing, so each half of the picture has one exact
    // colour.
    m.mainTexture = Texture::FromImage(image, {FilterMode::Point, WrapMode::Clamp, false});
    Mesh quad(Primitives::Quad());
    Render().BeginFrame(CLEAR);
    Render().SetCamera(Matrix4x4::Identity(), Matrix4x4::Identity());
    Render().Submit(quad, m, Matrix4x4::TRS({}, Quaternion::Identity(), {2, 2, 1}));
    Render().EndFrame();
    Image frame = Frame();
    // Rows 32 and 96 are the middles of the upper and lower halves, far from the border between
    // the two texels.
    EXPECT_TRUE(Near(PixelAt(frame, SIZE / 2, SIZE / 4), {255, 0, 0}, 0));
    EXPECT_TRUE(Near(PixelAt(frame, SIZE / 2, SIZE * 3 / 4), {0, 0, 255}, 0));
}

// Needs an even count of at least 4, because the spacing divides by the number of pairs minus one.
// The result has vertices - 2 triangles: 4 vertices make 2, and 6000 make 5998.
MeshData Strip(int vertices, float x) {
    // A flat ribbon like the trail's: pairs of vertices along Y, facing -Z.
    MeshData m;
    for (int i = 0; i < vertices / 2; ++i) {
        // Runs from -0.5 to 0.5 whatever the count, so the strip covers the same area at any size
        // and always crosses the middle row that the test samples.
        float y = -0.5f + static_cast<float>(i) / (vertices / 2 - 1);
        m.positions.push_back({x - 0.1f, y, 0});
        m.positions.push_back({x + 0.1f, y, 0});
        m.normals.insert(m.normals.end(), 2, Vector3::Back());
        m.uvs.push_back({0, y + 0.5f});
        m.uvs.push_back({1, y + 0.5f});
        if (i > 0) {
            uint32_t b = static_cast<uint32_t>(2 * i);
            m.indices.insert(m.indices.end(), {b - 2, b, b + 1, b - 2, b + 1, b - 1});
        }
    }
    return m;
}

TEST_F(SceneRenderTest, DynamicMeshUpdatesReuseItsBuffers) {
    // The smallest strip comes first, so that a later step has to outgrow the buffers made for it.
    Mesh trail(Strip(4, -0.3f), MeshUsage::Dynamic);
    Material m = Unlit(Color::White());
    // Draws the strip with identity matrices, so its x is directly the window's -1 to 1 range.
    auto frame = [&] {
        Render().BeginFrame(Color::Black());
        Render().SetCamera(Matrix4x4::Identity(), Matrix4x4::Identity());
        Render().Submit(trail, m, Matrix4x4::Identity());
        Render().EndFrame();
        return Frame();
    };
    // Turns that x into a column: -0.3 gives 44 and 0.3 gives 83. The strip is 0.2 wide, about 13
    // pixels, so a sample at its centre is well inside it and one at the mirrored x is well
    // outside.
    auto at = [](const Image& f, float x) {
        return PixelAt(f, static_cast<int>((x + 1) / 2 * SIZE), SIZE / 2);
    };

    Image first = frame();
    // A copy, so the frames drawn later cannot change the starting values.
    const RenderStats s0 = Render().Stats();
    const unsigned vertexBuffer = trail.Gpu().vertexBuffer, indexBuffer = trail.Gpu().indexBuffer;
    ASSERT_NE(vertexBuffer, 0u);
    EXPECT_EQ(Brightness(at(first, -0.3f)), 765);

    // One edit of the strip and how far the counters may move for it. Vertices and indices have a
    // buffer each, so a change shows as two allocations or as two updates.
    struct Step {
        int vertices;
        float x;
        uint64_t newAllocations;
        uint64_t newUpdates;
    };
    // The ribbon moves, grows past its buffer (one reallocation each for vertices and indices), then
    // keeps changing at about the trail's size without allocating again.
    const Step steps[] = {
        {4, 0.3f, 0, 2}, {6000, -0.3f, 2, 0}, {5998, 0.3f, 0, 2}, {5000, -0.3f, 0, 2}, {6000, 0.3f, 0, 2}};
    // These two counters keep adding up across frames, so each step is judged by the difference
    // from the one before.
    uint64_t allocations = s0.bufferAllocations, updates = s0.bufferUpdates;
    for (const Step& step : steps) {
        // Replaces the whole mesh data through Edit(). The next frame then uploads it, while the
        // frame after the loop, drawn without an edit, uploads nothing.
        trail.Edit() = Strip(step.vertices, step.x);
        Image f = frame();
        const RenderStats& s = Render().Stats();
        EXPECT_EQ(s.bufferAllocations - allocations, step.newAllocations) << step.vertices;
        EXPECT_EQ(s.bufferUpdates - updates, step.newUpdates) << step.vertices;
        allocations = s.bufferAllocations;
        updates = s.bufferUpdates;
        EXPECT_EQ(Brightness(at(f, step.x)), 765) << "drawn where the new data puts it";
        EXPECT_EQ(Brightness(at(f, -step.x)), 0) << "nothing left where it was";
        // Unlike the buffer counters, the triangle count covers the current frame only.
        EXPECT_EQ(s.triangles, step.vertices - 2);
    }
    // Growing gives the same buffer objects more storage; their names must not change.
    EXPECT_EQ(trail.Gpu().vertexBuffer, vertexBuffer);
    EXPECT_EQ(trail.Gpu().indexBuffer, indexBuffer);

    frame();
    EXPECT_EQ(Render().Stats().bufferUpdates, updates) << "an unchanged mesh is not uploaded again";
}

TEST_F(SceneRenderTest, InvalidMeshIsLoggedOnceAndSkipped) {
    MeshData bad = Primitives::Quad();
    // An index far past the quad's vertices. Drawn as it is, it would make the GPU read outside
    // the vertex buffer.
    bad.indices[2] = 99;
    Mesh mesh(bad);
    // The capture has to exist before the first draw, because the error is logged only then.
    Log::Capture capture;
    for (int i = 0; i < 3; ++i) {
        Render().BeginFrame(CLEAR);
        LookAtOrigin(Render());
        Render().Submit(mesh, Unlit(Color::White()), Matrix4x4::Identity());
        Render().EndFrame();
        // The skip is counted anew in each frame, although the message appears once for all three.
        EXPECT_EQ(Render().Stats().skipped, 1);
        EXPECT_EQ(Render().Stats().drawCalls, 0);
    }
    EXPECT_EQ(capture.Messages(LogType::Error).size(), 1u);
    EXPECT_TRUE(Near(PixelAt(Frame(), SIZE / 2, SIZE / 2), ToRgb(CLEAR), 0));

    // Going through Edit() also makes the renderer look at the mesh again; otherwise its earlier
    // verdict would keep it skipped.
    mesh.Edit().indices[2] = 2;  // fixed data draws again
    Render().BeginFrame(CLEAR);
    LookAtOrigin(Render());
    Render().Submit(mesh, Unlit(Color::White()), Matrix4x4::Identity());
    Render().EndFrame();
    EXPECT_EQ(Render().Stats().drawCalls, 1);
}

TEST_F(SceneRenderTest, ScreenshotPngMatchesTheFrame) {
    Mesh sphere(Primitives::Sphere());
    Material m;
    m.color = Color::FromHex(0xEB5757);
    // Replaces whatever light an earlier test left in the shared renderer.
    Render().SetLighting(Lighting{});
    Render().BeginFrame(CLEAR);
    LookAtOrigin(Render());
    Render().Submit(sphere, m, Matrix4x4::Identity());
    Render().EndFrame();
    Image frame = Frame();
    // The process id keeps test processes that run side by side from writing to the same file.
    const std::string path =
        ::testing::TempDir() + "render_screenshot_" + std::to_string(::getpid()) + ".png";
    ASSERT_TRUE(Device().SaveScreenshot(path));
    Image loaded;
    ASSERT_TRUE(LoadPng(path, loaded));
    ASSERT_EQ(loaded.width, SIZE);
    ASSERT_EQ(loaded.height, SIZE);
    // Counts differing colour bytes over the whole picture. PNG is lossless, so not one may
    // differ, and a flipped or shifted image would show here. Alpha is left out and checked on its
    // own below.
    int differing = 0;
    for (int y = 0; y < SIZE; ++y)
        for (int x = 0; x < SIZE; ++x)
            for (int c = 0; c < 3; ++c)
                differing += loaded.At(x, y)[c] != frame.At(x, y)[c];
    EXPECT_EQ(differing, 0);
    EXPECT_EQ(loaded.At(0, 0)[3], 255) << "written without alpha";
    std::remove(path.c_str());
}

TEST_F(SceneRenderTest, DestroyedMeshesAndTexturesFreeTheirGlObjects) {
    // The names are copied out because the mesh and the texture are gone by the time they are
    // checked.
    GLuint buffer = 0, array = 0, texture = 0;
    {
        Mesh temporary(Primitives::Box());
        Material m = Unlit(Color::White());
        m.mainTexture = Texture::FromImage(Procedural::Circle(8));
        Render().BeginFrame(CLEAR);
        LookAtOrigin(Render());
        Render().Submit(temporary, m, Matrix4x4::Identity());
        Render().EndFrame();
        buffer = temporary.Gpu().vertexBuffer;
        array = temporary.Gpu().vertexArray;
        texture = m.mainTexture->Gpu().name;
        // OpenGL counts a generated name as an object only once it has been bound, so the frame
        // has to be drawn before these checks. They also show that the later ones do not pass
        // merely because nothing was ever created.
        ASSERT_TRUE(glIsBuffer(buffer) && glIsVertexArray(array) && glIsTexture(texture));
    }
    Render().BeginFrame(CLEAR);  // deletes what was queued since the last frame
    Render().EndFrame();
    EXPECT_FALSE(glIsBuffer(buffer));
    EXPECT_FALSE(glIsVertexArray(array));
    EXPECT_FALSE(glIsTexture(texture));
}

// The warm-up draws a frame of its own with a camera of its own: the game's next frames, which keep
// the camera they set earlier, must come out as if it had never run, counters included.
TEST_F(SceneRenderTest, AWarmUpLeavesTheNextFrameAsItWas) {
    Mesh box(Primitives::Box());
    Material material;
    material.color = Color::FromHex(0x2F80ED);
    Render().SetLighting(Lighting{});
    // Set once and left out of draw() on purpose: a camera left behind by the warm-up would then
    // shift the next picture.
    Render().SetCamera(ViewMatrix({0, 3, -5}, Quaternion::Euler(30, 0, 0)),
                       Matrix4x4::Perspective(50, 1, 0.3f, 50));
    auto draw = [&] {
        Render().BeginFrame(Color::FromHex(0x203040));
        Render().Submit(box, material,
                        Matrix4x4::TRS({0.5f, 0, 0}, Quaternion::Euler(0, 30, 0), Vector3::One()));
        Render().EndFrame();
        return Frame();
    };
    // The first frame uploads the box, so it is drawn and dropped. The second one needs no
    // uploads, which gives a steady state to compare with.
    draw();
    Image before = draw();
    const RenderStats statsBefore = Render().Stats();
    Render().WarmUp();
    Image after = draw();
    const RenderStats statsAfter = Render().Stats();
    // Compares every byte of the picture, with no tolerance, since the same scene is drawn twice
    // on the same device.
    EXPECT_EQ(after.pixels, before.pixels);
    EXPECT_EQ(statsAfter.drawCalls, statsBefore.drawCalls);
    EXPECT_EQ(statsAfter.triangles, statsBefore.triangles);
    // These counters add up over time, so equal values mean two things: the warm-up's own uploads
    // are not counted, and the box did not have to be uploaded again.
    EXPECT_EQ(statsAfter.bufferAllocations, statsBefore.bufferAllocations);
    EXPECT_EQ(statsAfter.bufferUpdates, statsBefore.bufferUpdates);
    EXPECT_EQ(statsAfter.textureUploads, statsBefore.textureUploads);
}

}  // namespace
}  // namespace engine::test
