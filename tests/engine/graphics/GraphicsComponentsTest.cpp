/*
 * Exercises materials, meshes, renderers, particles and skinned figures through their components,
 * without drawing a frame. Materials and meshes are held by shared pointers, and much of the
 * checking is about identity: which objects show the same instance, and when one gets a copy of
 * its own. Tests with components build their own World and advance it in fixed steps of 0.02 where
 * time or destruction matters.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/graphics/MaterialLibrary.h"
#include "engine/graphics/MeshFilter.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/graphics/ParticleSystem.h"
#include "engine/graphics/RenderSystem.h"
#include "engine/graphics/SkinnedMeshRenderer.h"

using namespace engine;

namespace {

// Each error reads file name, path of the member, then the fault, and is compared in full, so
// changing the wording of a message breaks this test. An unknown member is an error too, which
// catches misspelt names.
TEST(MaterialLibraryTest, ParsesEveryMemberAndNamesTheBadOne) {
    Material m;
    std::string error;
    ASSERT_TRUE(MaterialLibrary::Parse(
        R"({"color": "#2F80ED", "textureScale": [1, 3], "lit": false, "transparent": true, "sortOrder": -2})",
        "m.json", m, &error))
        << error;
    // Each hex pair is divided by 255, so ED (237) becomes about 0.929.
    EXPECT_NEAR(m.color.b, 0xED / 255.0f, 1e-6);
    EXPECT_EQ(m.textureScale, Vector2(1, 3));
    EXPECT_FALSE(m.lit);
    EXPECT_EQ(m.surface, SurfaceType::Transparent);
    EXPECT_EQ(m.sortOrder, -2);

    // A ground layer; "false" leaves a surface plain opaque, as if the member were absent.
    struct Surface {
        // Only members that are true compete: background true beside transparent false is
        // accepted, while both true is refused further down.
        const char* text;
        SurfaceType expected;
    } surfaces[] = {
        {R"({"background": true})", SurfaceType::Background},
        {R"({"background": true, "transparent": false})", SurfaceType::Background},
        {R"({"background": false})", SurfaceType::Opaque},
        {R"({"transparent": true, "background": false})", SurfaceType::Transparent},
    };
    for (const Surface& c : surfaces) {
        Material fresh;
        ASSERT_TRUE(MaterialLibrary::Parse(c.text, "m.json", fresh, &error)) << c.text << ": " << error;
        EXPECT_EQ(fresh.surface, c.expected) << c.text;
    }

    struct Bad {
        const char* text;
        const char* expected;
    } cases[] = {
        {"[1]", "m.json: /: not a JSON object"},
        {R"({"color": "blue"})", "m.json: /color: expected \"#RRGGBB\" or [r, g, b(, a)]"},
        {R"({"texture": "nope"})", "m.json: /texture: unknown texture 'nope'"},
        {R"({"lit": 1})", "m.json: /lit: expected true or false"},
        {R"({"background": "yes"})", "m.json: /background: expected true or false"},
        {R"({"transparent": true, "background": true})",
         "m.json: /background: a material is either transparent or background, not both"},
        {R"({"shiny": true})", "m.json: /shiny: unknown member"},
    };
    for (const Bad& b : cases) {
        EXPECT_FALSE(MaterialLibrary::Parse(b.text, "m.json", m, &error)) << b.text;
        EXPECT_EQ(error, b.expected);
    }
}

TEST(MeshRendererTest, SharedMaterialUntilTheObjectAsksForItsOwn) {
    World world;
    Log::Capture log;
    auto make = [&](const char* name) {
        GameObject* go = world.CreateObject(name);
        go->AddComponent<MeshFilter>();
        return go->AddComponent<MeshRenderer>();
    };
    MeshRenderer* a = make("a");
    MeshRenderer* b = make("b");
    auto shared = std::make_shared<Material>();
    a->SetSharedMaterial(shared);
    b->SetSharedMaterial(shared);
    shared->textureScale = {1, 4};  // a change to the shared one shows on both
    EXPECT_EQ(b->sharedMaterial->textureScale, Vector2(1, 4));
    // Asking through GetMaterial separates this renderer from the shared instance before the
    // colour is written, so the other one still sees white.
    a->GetMaterial().color = Color(1, 0, 0);
    EXPECT_EQ(b->sharedMaterial->color, Color::White()) << "a's own copy leaves b alone";
    // The count covers enabled renderers: two, then one once the first is disabled, then none when
    // the second is destroyed.
    EXPECT_EQ(RenderSystem::Current()->Count(), 2);
    a->SetEnabled(false);
    EXPECT_EQ(RenderSystem::Current()->Count(), 1);
    engine::Destroy(b->gameObject);
    world.Step(0.02f);
    EXPECT_EQ(RenderSystem::Current()->Count(), 0) << "a destroyed renderer leaves the draw list";
}

TEST(MeshFilterTest, NamedPrimitivesAreSharedAndEditingMakesAnOwnCopy) {
    auto cube = MeshFilter::Primitive("Cube");
    ASSERT_TRUE(cube);
    EXPECT_EQ(MeshFilter::Primitive("Cube"), cube);
    EXPECT_EQ(MeshFilter::Primitive("Teapot"), nullptr);
    World world;
    auto* f = world.CreateObject("f")->AddComponent<MeshFilter>();
    f->sharedMesh = cube;
    // EditableMesh swaps the shared cube for a private copy first; without that, clearing the
    // positions would empty the cube for everyone who uses it.
    f->EditableMesh().Edit().positions.clear();
    EXPECT_NE(f->sharedMesh, cube);
    EXPECT_FALSE(cube->Data().positions.empty());
}

struct SegmentsCase {
    const char* mesh;
    int segments;
};

class PrimitiveSegmentsTest : public ::testing::TestWithParam<SegmentsCase> {};

TEST_P(PrimitiveSegmentsTest, FewerSegmentsGiveFewerTrianglesOfTheSameShape) {
    const auto [name, segments] = GetParam();
    auto coarse = MeshFilter::Primitive(name, segments);
    auto standard = MeshFilter::Primitive(name);
    ASSERT_TRUE(coarse && standard);
    EXPECT_EQ(MeshFilter::Primitive(name, segments), coarse) << "shared per name and count";
    EXPECT_NE(coarse, standard);
    EXPECT_LT(coarse->Data().TriangleCount(), standard->Data().TriangleCount());
    std::string error;
    EXPECT_TRUE(coarse->Data().Validate(&error)) << error;
    // Counts that are multiples of four keep the extreme points, so the bounds do not move.
    const MeshBounds a = coarse->LocalBounds(), b = standard->LocalBounds();
    // RoundedCube runs with a count of 1, which is no multiple of four, and has to keep its bounds
    // as well.
    EXPECT_NEAR((a.min - b.min).Magnitude(), 0, 1e-5f);
    EXPECT_NEAR((a.max - b.max).Magnitude(), 0, 1e-5f);
}

// Test names are made from the mesh name alone, so a second case for the same mesh would clash
// unless the naming changes too.
INSTANTIATE_TEST_SUITE_P(All, PrimitiveSegmentsTest,
                         ::testing::Values(SegmentsCase{"Sphere", 8}, SegmentsCase{"Capsule", 8},
                                           SegmentsCase{"Cylinder", 8}, SegmentsCase{"Cone", 12},
                                           SegmentsCase{"Disc", 12}, SegmentsCase{"RoundedCube", 1}),
                         [](const auto& info) { return std::string(info.param.mesh); });

TEST(MeshFilterTest, SegmentsComeFromTheFieldSurviveCopiesAndFallBackWhenOutOfRange) {
    RegisterGraphicsTypes();
    World world;
    GameObject* go = world.CreateObject("head");
    auto* f = go->AddComponent<MeshFilter>();
    f->mesh = "Sphere";
    f->segments = 8;
    // The fields are set after AddComponent, so Awake is called by hand to turn the name and count
    // into a mesh.
    f->Awake();
    EXPECT_EQ(f->sharedMesh, MeshFilter::Primitive("Sphere", 8));
    GameObject* copy = world.Instantiate(*go, Vector3::Zero(), Quaternion::Identity());
    EXPECT_EQ(copy->GetComponent<MeshFilter>()->sharedMesh, f->sharedMesh);
    // A count out of range is not clamped: it gives the same shared mesh as no count at all.
    for (int outOfRange : {-1, 100000})
        EXPECT_EQ(MeshFilter::Primitive("Sphere", outOfRange), MeshFilter::Primitive("Sphere")) << outOfRange;
    EXPECT_EQ(MeshFilter::Primitive("Cube", 8)->Data().TriangleCount(), 12u) << "flat shapes ignore it";
}

}  // namespace

namespace {

TEST(ParticleSystemTest, BurstLivesItsLifetimeLoopsRepeatAndStopLetsThemFinish) {
    World world;
    auto* fx = world.CreateObject("fx")->AddComponent<ParticleSystem>();  // plays on awake
    fx->startLifetime = 0.5f;
    fx->duration = 0.3f;
    // It already began playing with the default values, so it is emptied and started afresh with
    // the new ones.
    fx->Clear();
    fx->Play();
    EXPECT_EQ(fx->ParticleCount(), 20);
    // Ten steps are 0.2, inside the lifetime of 0.5; the twenty after them bring the total to 0.6,
    // past it.
    for (int i = 0; i < 10; ++i)
        world.Step(0.02f);
    EXPECT_EQ(fx->ParticleCount(), 20);
    for (int i = 0; i < 20; ++i)
        world.Step(0.02f);
    EXPECT_EQ(fx->ParticleCount(), 0);
    EXPECT_FALSE(fx->IsAlive()) << "a one-shot burst is over once its particles are";

    fx->looping = true;
    fx->duration = 0.2f;
    fx->burstCount = 5;
    fx->Play();
    // Thirty steps cover 0.6, three cycles of 0.2. With a lifetime of 0.5 the bursts of
    // neighbouring cycles overlap, so more than one burst of 5 is alive.
    for (int i = 0; i < 30; ++i)
        world.Step(0.02f);
    EXPECT_TRUE(fx->IsPlaying());
    EXPECT_GT(fx->ParticleCount(), 5) << "a loop bursts again every cycle";
    // Stop ends new bursts but leaves living particles; another 0.6 outlasts their 0.5, so none
    // remain.
    fx->Stop();
    for (int i = 0; i < 30; ++i)
        world.Step(0.02f);
    EXPECT_EQ(fx->ParticleCount(), 0);

    fx->Play();
    fx->BuildMesh(Vector3::Right(), Vector3::Up());
    // Each particle is a quad of four vertices, so a burst of 5 gives 20.
    EXPECT_EQ(fx->GetMesh().Data().positions.size(), 4u * 5);
    std::string error;
    EXPECT_TRUE(fx->GetMesh().Data().Validate(&error)) << error;
}

}  // namespace

namespace {

TEST(SkinnedMeshRendererTest, SwappingASlotRecoloursThePartsThatShowIt) {
    World world;
    GameObject* figure = world.CreateObject("figure");
    auto part = [&](const char* name) {
        GameObject* go = world.CreateObject(name);
        go->transform->SetParent(figure->transform);
        go->AddComponent<MeshFilter>();
        return go->AddComponent<MeshRenderer>();
    };
    MeshRenderer* body = part("body");
    MeshRenderer* head = part("head");
    auto* skin = figure->AddComponent<SkinnedMeshRenderer>();
    auto neutral = std::make_shared<Material>(), face = std::make_shared<Material>(),
         blue = std::make_shared<Material>();
    // The two lists run in parallel: a part shows the material in the slot given at its own index
    // in partSlots, so body takes slot 0 and head slot 1.
    skin->parts = {Ref<MeshRenderer>(body), Ref<MeshRenderer>(head)};
    skin->partSlots = {0, 1};
    skin->SetSharedMaterials({});  // no slots yet: nothing happens
    EXPECT_EQ(skin->SlotCount(), 0);
    skin->materials = {"a", "b"};
    Log::Capture quiet;  // the named assets do not exist here; the stand-ins are replaced below
    skin->Awake();
    skin->SetSharedMaterials({neutral, face});
    EXPECT_EQ(body->sharedMaterial, neutral);
    EXPECT_EQ(head->sharedMaterial, face);
    auto mats = skin->GetSharedMaterials();
    mats[0] = blue;  // the game's colour change: a working copy with one slot replaced
    // Changing mats alone recolours nothing, as it is a copy; the list has to be handed back.
    skin->SetSharedMaterials(mats);
    EXPECT_EQ(body->sharedMaterial, blue);
    EXPECT_EQ(head->sharedMaterial, face);
}

}  // namespace
