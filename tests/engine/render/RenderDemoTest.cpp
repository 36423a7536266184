// A small scene in the game's look, saved to /tmp/render-demo.png for people to look at. It also
// checks that each primitive shows up in its own colour where the camera should see it.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <vector>

#include "engine/math/Mathf.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/Primitives.h"
#include "engine/render/ProceduralTextures.h"
#include "engine/render/Renderer.h"
#include "tests/engine/render/RenderTestSupport.h"

namespace engine {
namespace {

const Color BLUE = Color::FromHex(0x2F80ED), RED = Color::FromHex(0xEB5757),
            ORANGE = Color::FromHex(0xF2994A), PINK = Color::FromHex(0xE86FB5),
            GREEN = Color::FromHex(0x27AE60);
const Color NEUTRAL = Color::FromHex(0xD8DEE6);

// Yaw is in degrees about the Y axis; pitch and roll stay at zero. A shape that has to lie flat or
// on its side builds its own TRS.
Matrix4x4 At(Vector3 position, Vector3 scale = Vector3::One(), float yaw = 0) {
    return Matrix4x4::TRS(position, Quaternion::Euler(0, yaw, 0), scale);
}

// A ribbon on the ground along a gentle S-curve, as the game builds its trail.
MeshData Ribbon(Vector3 from, Vector3 to, float width) {
    // Each of the 61 samples adds a left and a right vertex, 122 in all, and each sample after the
    // first closes a quad with the pair before it. Positions come out in world space, so the mesh
    // is drawn with the identity matrix.
    MeshData m;
    const int steps = 60;
    float v = 0;
    Vector3 previous = from;
    for (int i = 0; i <= steps; ++i) {
        float t = static_cast<float>(i) / steps;
        Vector3 p = Vector3::LerpUnclamped(from, to, t) + Vector3{std::sin(t * Mathf::PI * 2) * 0.9f, 0, 0};
        // A point slightly further along gives the direction of travel. At the last sample t +
        // 0.01 is 1.01, so the lerp has to run past its end: clamped, only the sine term would
        // still move and the ribbon's end would twist sideways.
        Vector3 next = Vector3::LerpUnclamped(from, to, t + 0.01f) +
                       Vector3{std::sin((t + 0.01f) * Mathf::PI * 2) * 0.9f, 0, 0};
        // Up cross forward points to the right: for travel along +Z it is +X. Half the width to
        // either side keeps the ribbon equally wide through the bends.
        Vector3 side = Vector3::Cross(Vector3::Up(), next - p).Normalized() * (width * 0.5f);
        // Length divided by width makes v grow by 1 for each stretch as long as the ribbon is
        // wide, so the texture keeps its proportions where the curve spaces the samples further
        // apart. The first sample equals from, as sin(0) is 0, and so v starts at 0.
        v += Vector3::Distance(p, previous) / width;
        previous = p;
        m.positions.push_back(p - side);
        m.positions.push_back(p + side);
        m.normals.insert(m.normals.end(), 2, Vector3::Up());
        m.uvs.push_back({0, v});
        m.uvs.push_back({1, v});
        if (i > 0) {
            // b is the left vertex of the newest pair and b - 2 that of the previous one. For i =
            // 1 the triangles are 0, 2, 3 and 0, 3, 1; both wind the same way, so both face up.
            uint32_t b = static_cast<uint32_t>(2 * i);
            m.indices.insert(m.indices.end(), {b - 2, b, b + 1, b - 2, b + 1, b - 1});
        }
    }
    return m;
}

// Pairs the colour an object was given with a world point to sample. The blob shadows reuse the
// position but read only its x and z.
struct Placed {
    Color color;
    Vector3 position;  // where the object's visible top is
};

// Chromaticity distance: robust to the lighting's brightness changes.
float HueDistance(Color a, const uint8_t* p) {
    // Dividing by the channel sum leaves only each channel's share. BLUE is 47, 128, 237 with sum
    // 412, so its shares are about 0.11, 0.31 and 0.58, and a pixel half as bright has the same
    // ones. The reference colour must not be black, since its sum is a divisor.
    float sa = a.r + a.g + a.b, sb = static_cast<float>(p[0] + p[1] + p[2]) / 255.0f;
    // A black pixel has no shares to compare. It gets the same huge distance from every colour, so
    // the strict comparison at the end of the test fails for it.
    if (sb <= 0) return 1e9f;
    float d[3] = {a.r / sa - p[0] / 255.0f / sb, a.g / sa - p[1] / 255.0f / sb,
                  a.b / sa - p[2] / 255.0f / sb};
    return d[0] * d[0] + d[1] * d[1] + d[2] * d[2];
}

TEST(RenderDemo, SavesAScreenshotInTheGameLook) {
    // The video driver is chosen through an environment variable, so this has to come before the
    // device starts SDL video.
    test::UseOffscreenVideo();
    DeviceOptions options;
    options.hidden = true;
    GraphicsDevice device(options);
    ASSERT_FALSE(device.IsHeadless());
    Renderer renderer(device);
    const int w = device.Width(), h = device.Height();
    // The options leave the size alone, so this pins the default. The HUD's fixed offsets and
    // sizes are laid out for this portrait picture.
    ASSERT_EQ(w, 720);
    ASSERT_EQ(h, 1280);

    // Each shape is built once and submitted many times with different matrices, which is what
    // lets the draw call check at the end hold.
    Mesh ground(Primitives::Plane(1)), box(Primitives::Box()),
        rounded(Primitives::RoundedBox({1, 0.55f, 1.6f}, 0.18f)), sphere(Primitives::Sphere(32, 20)),
        cylinder(Primitives::Cylinder(32)), capsule(Primitives::Capsule(24, 16)), cone(Primitives::Cone(20)),
        disc(Primitives::Disc(32)), quad(Primitives::Quad());
    Mesh ribbon(Ribbon({0, 0.02f, -0.9f}, {0.3f, 0.02f, 4.3f}, 0.55f), MeshUsage::Dynamic);

    // The materials this returns are mostly temporaries that end with their Submit statement, long
    // before EndFrame, so Submit must take what it needs from them at once. The meshes are named
    // objects that outlive the frame.
    auto lit = [](Color c) {
        Material m;
        m.color = c;
        return m;
    };
    Material groundMat = lit(Color::FromHex(0x8FA98A));
    groundMat.sortOrder = 1;  // drawn after what stands on it
    Material road = lit(Color::FromHex(0xCFC8BC));
    road.sortOrder = 1;
    Material shadow;
    shadow.color = Color(0.05f, 0.08f, 0.12f, 0.35f);
    shadow.mainTexture = Texture::FromImage(Procedural::RadialGlow(64, 1.6f));
    shadow.lit = false;
    shadow.surface = SurfaceType::Transparent;
    shadow.sortOrder = -1;
    Material trail;
    trail.color = Color::Lerp(Color::White(), BLUE, 0.5f);
    trail.mainTexture = Texture::FromImage(Procedural::TrailStrip());
    trail.lit = false;
    trail.surface = SurfaceType::Transparent;
    trail.sortOrder = -1;
    // The copy keeps the shadow's unlit, transparent and sort order settings; only colour and
    // texture are replaced.
    Material glow = shadow;
    glow.color = Color(GREEN.r, GREEN.g, GREEN.b, 0.55f);
    glow.mainTexture = Texture::FromImage(Procedural::RadialGlow(64, 1.2f));

    // The camera pitches down 56 degrees from a height of 15.5. Its centre ray meets the ground
    // 15.5 / tan(56), about 10.45, further along, near z = -0.75.
    const Matrix4x4 view = ViewMatrix({0, 15.5f, -11.2f}, Quaternion::Euler(56, 0, 0));
    // The cast comes before the division because 720 / 1280 in integers would be 0; the aspect is
    // 0.5625.
    const Matrix4x4 projection = Matrix4x4::Perspective(40, static_cast<float>(w) / h, 0.3f, 100);
    // The five primitives, each with the point of its top that the check below samples.
    const std::vector<Placed> placed = {{BLUE, {-2.4f, 1.0f, 3.3f}},
                                        {RED, {2.4f, 1.0f, 3.5f}},
                                        {ORANGE, {-2.5f, 1.3f, -1.0f}},
                                        {PINK, {2.5f, 0.9f, -0.9f}},
                                        {GREEN, {0.35f, 0.62f, 5.2f}}};

    renderer.BeginFrame(Color::FromHex(0xBFD8C8));
    renderer.SetCamera(view, projection);
    // Lays a quad flat, facing up, at a fixed height whatever p.y is. That height, 0.012, lies
    // just above the road tops at 0.010 and 0.011 and below the ribbon at 0.02.
    auto blob = [&](Vector3 p, float size) {
        renderer.Submit(quad, shadow,
                        Matrix4x4::TRS({p.x, 0.012f, p.z}, Quaternion::Euler(90, 0, 0), {size, size, 1}));
    };
    renderer.Submit(ground, groundMat, At({0, 0, 0}, {2, 1, 3}));
    // The two roads cross, so their centres differ by 0.001: the tops end up at 0.010 and 0.011
    // and never share a plane, which would make them flicker into each other.
    renderer.Submit(box, road, At({0, 0.005f, 0}, {2.6f, 0.01f, 30}));
    renderer.Submit(box, road, At({0, 0.006f, 1.2f}, {14, 0.01f, 2.2f}));
    renderer.Submit(ribbon, trail, Matrix4x4::Identity());

    renderer.Submit(box, lit(BLUE), At({-2.4f, 0.5f, 3.3f}, Vector3::One(), 20));
    renderer.Submit(sphere, lit(RED), At({2.4f, 0.5f, 3.5f}, Vector3::One()));
    renderer.Submit(cylinder, lit(ORANGE), At({-2.5f, 0.65f, -1.0f}, {0.9f, 0.65f, 0.9f}));
    renderer.Submit(capsule, lit(PINK), At({2.5f, 0.45f, -0.9f}, {0.45f, 0.45f, 0.45f}));
    for (const Placed& p : placed)
        blob(p.position, 1.8f);

    // A car: rounded body and cabin, dark wheels.
    const Quaternion carYaw = Quaternion::Euler(0, -10, 0);
    const Vector3 car{0.35f, 0, 5.35f};
    renderer.Submit(rounded, lit(GREEN), Matrix4x4::TRS(car + Vector3{0, 0.32f, 0}, carYaw, Vector3::One()));
    // The offset is turned with the car so that the cabin stays set back along the body; the
    // body's own offset is purely vertical and needs no turn. This darker green has nearly the
    // same channel shares as GREEN, so a sample that lands on the cabin still matches.
    renderer.Submit(rounded, lit(Color::FromHex(0x197541)),
                    Matrix4x4::TRS(car + carYaw * Vector3{0, 0.7f, -0.15f}, carYaw, {0.8f, 0.7f, 0.5f}));
    // Four wheels from two sides and two axles. The 90 degree roll applies first and lays the
    // cylinder's axis across the car, then the car's yaw turns it. The centre height of 0.18 is
    // half the 0.36 scale, which sets the wheel on the ground.
    for (float side : {-0.44f, 0.44f})
        for (float z : {-0.5f, 0.5f})
            renderer.Submit(cylinder, lit(Color::FromHex(0x2B2F36)),
                            Matrix4x4::TRS(car + carYaw * Vector3{side, 0.18f, z},
                                           carYaw * Quaternion::Euler(0, 0, 90), {0.36f, 0.08f, 0.36f}));
    blob(car, 2.2f);

    // A pink paint pad with its glow, a crowd (two already repainted), a coin and trees on the grass.
    renderer.Submit(disc, lit(PINK), At({0, 0.03f, -1.5f}, {1.2f, 1, 1.2f}));
    Material padGlow = glow;
    padGlow.color = Color(PINK.r, PINK.g, PINK.b, 0.6f);
    renderer.Submit(quad, padGlow,
                    Matrix4x4::TRS({0, 0.025f, -1.5f}, Quaternion::Euler(90, 0, 0), {2.6f, 2.6f, 1}));
    for (int i = 0; i < 6; ++i) {
        // Two rows of three: i % 3 picks the column and i / 3 the row, which is shifted by 0.12
        // and stands 0.38 nearer the camera. For i = 4 that gives x = -0.05 and z = -2.78.
        Vector3 p{-0.55f + 0.38f * (i % 3) + 0.12f * (i / 3), 0, -2.4f - 0.38f * (i / 3)};
        Color c = i < 2 ? PINK : NEUTRAL;
        renderer.Submit(capsule, lit(c), At(p + Vector3{0, 0.16f, 0}, {0.15f, 0.12f, 0.15f}));
        renderer.Submit(sphere, lit(c), At(p + Vector3{0, 0.36f, 0}, {0.15f, 0.15f, 0.15f}));
        blob(p, 0.45f);
    }
    renderer.Submit(cylinder, lit(Color::FromHex(0xF2C94C)), At({0.75f, 0.3f, 1.6f}, {0.45f, 0.035f, 0.45f}));
    blob({0.75f, 0, 1.6f}, 0.7f);
    for (Vector3 p : {Vector3{-3.5f, 0, 4.5f}, Vector3{3.6f, 0, 4.8f}, Vector3{-3.2f, 0, 1.4f},
                      Vector3{3.1f, 0, -2.6f}, Vector3{-3.0f, 0, -3.0f}}) {
        renderer.Submit(cylinder, lit(Color::FromHex(0x8A5A3C)),
                        At(p + Vector3{0, 0.2f, 0}, {0.16f, 0.2f, 0.16f}));
        renderer.Submit(cone, lit(Color::FromHex(0x3E9B57)),
                        At(p + Vector3{0, 0.85f, 0}, {0.9f, 1.1f, 0.9f}));
        blob(p, 1.4f);
    }

    // HUD: lives top left, level label top centre, coins top right; a win panel at the bottom.
    TextStyle title;
    title.size = 52;
    title.outline = 4;
    title.vAlign = VAlign::Top;
    // Overlay y grows upwards from the bottom edge, so h - 36 is 36 pixels below the top. The
    // screenshot's rows count the other way.
    renderer.DrawText("Level-01", Vector2{w * 0.5f, h - 36.0f}, title);

    TextStyle counter = title;
    counter.size = 36;
    counter.outline = 3;
    counter.hAlign = HAlign::Left;
    counter.vAlign = VAlign::Middle;
    // The shared centre line of the top row, 1130 here. Boxes start half their height below it and
    // the text is aligned to its middle.
    const float hudY = h - 150.0f;
    renderer.DrawRect({24, hudY - 28, 150, 56}, Color(0, 0, 0, 0.25f), 28);
    // A heart from two discs and a square turned 45 degrees.
    const Color heart = Color::FromHex(0xEB5757);
    // A radius of half the side turns a square into a disc. The disc centres are at x = 49 and 65,
    // and the turned square is centred midway, at 57.
    renderer.DrawRect({38, hudY - 4, 22, 22}, heart, 11);
    renderer.DrawRect({54, hudY - 4, 22, 22}, heart, 11);
    OverlayQuad tip;
    tip.rect = {42.5f, hudY - 14, 29, 29};
    tip.color = heart;
    tip.cornerRadius = 3;
    tip.rotation = 45;
    renderer.DrawQuad(tip);
    renderer.DrawText("5", Vector2{96, hudY}, counter);

    // Mirrors the left box: it ends at w - 24, the margin the other one starts with. Both coin
    // discs are centred on w - 166.
    renderer.DrawRect({w - 194.0f, hudY - 28, 170, 56}, Color(0, 0, 0, 0.25f), 28);
    renderer.DrawRect({w - 188.0f, hudY - 22, 44, 44}, Color::FromHex(0xF2C94C), 22);
    renderer.DrawRect({w - 178.0f, hudY - 12, 24, 24}, Color::FromHex(0xD9A92E), 12);
    renderer.DrawText("1250", Vector2{w - 132.0f, hudY}, counter);

    const Rect panel{70, 50, w - 140.0f, 220};
    // Each layer relies on later rectangles covering earlier ones, so shadows and darker edges are
    // drawn first, slightly lower, and only their rims stay visible.
    renderer.DrawRect({panel.x, panel.y - 12, panel.width, panel.height}, Color(0, 0, 0, 0.3f), 36, 30);
    renderer.DrawRect(panel, Color::FromHex(0xFFFDF8), 36);
    // The panel's top edge is at y = 270 and the banner spans 238 to 302, so it straddles that
    // edge evenly.
    const Rect banner{panel.x + 50, panel.y + panel.height - 32, panel.width - 100, 64};
    renderer.DrawRect({banner.x, banner.y - 6, banner.width, banner.height}, Color::FromHex(0x1B4F9C), 22);
    renderer.DrawRect(banner, BLUE, 22);
    TextStyle bannerText = counter;
    bannerText.size = 38;
    bannerText.hAlign = HAlign::Center;
    bannerText.outlineColor = Color::FromHex(0x1B4F9C);
    renderer.DrawText("Great!", banner, bannerText);
    const Rect button{w * 0.5f - 180, panel.y + 34, 360, 100};
    renderer.DrawRect({button.x, button.y - 8, button.width, button.height}, Color::FromHex(0x197541), 38);
    renderer.DrawRect(button, GREEN, 38);
    // A faint highlight on the upper half: the button spans y = 84 to 184 and this strip 136 to
    // 174.
    renderer.DrawRect(
        {button.x + 16, button.y + button.height * 0.52f, button.width - 32, button.height * 0.38f},
        Color(1, 1, 1, 0.16f), 26);
    TextStyle label = bannerText;
    label.size = 46;
    label.outlineColor = Color::FromHex(0x197541);
    renderer.DrawText("CONTINUE", button, label);
    renderer.EndFrame();

    const char* path = "/tmp/render-demo.png";
    ASSERT_TRUE(device.SaveScreenshot(path));
    Image shot;
    ASSERT_TRUE(LoadPng(path, shot));
    ASSERT_EQ(shot.width, 720);
    ASSERT_EQ(shot.height, 1280);

    // Each primitive's top is nearer in hue to its own colour than to the other four.
    const Matrix4x4 viewProjection = projection * view;
    for (size_t i = 0; i < placed.size(); ++i) {
        // The projected point runs from -1 to 1 on both axes. x maps straight to columns, while y
        // is flipped because row 0 of the picture is the top: (0, 0) becomes pixel (360, 640).
        Vector3 ndc = viewProjection.MultiplyPoint(placed[i].position);
        int x = static_cast<int>((ndc.x + 1) * 0.5f * w), y = static_cast<int>((1 - ndc.y) * 0.5f * h);
        // Guards the pixel lookup below. A point exactly on the right edge maps to x = w and is
        // rejected too.
        ASSERT_TRUE(x >= 0 && x < w && y >= 0 && y < h) << "object " << i << " is off screen";
        const uint8_t* p = shot.At(x, y);
        for (size_t j = 0; j < placed.size(); ++j) {
            if (j == i) continue;
            EXPECT_LT(HueDistance(placed[i].color, p), HueDistance(placed[j].color, p))
                << "object " << i << " at " << x << "," << y << " looks like colour " << j;
        }
    }
    // The scene submits 57 meshes, 18 of them for the crowd and 15 for the trees.
    EXPECT_GT(renderer.Stats().instances, 40);
    EXPECT_LT(renderer.Stats().drawCalls, renderer.Stats().instances) << "repeated meshes share draw calls";
}

}  // namespace
}  // namespace engine
