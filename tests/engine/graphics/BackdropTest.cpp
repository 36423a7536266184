// The screen's clear colour: a backdrop (the last one enabled), else the main camera's background; and
// a backdrop's colour is what a level surface of its material would be drawn in.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/camera/Camera.h"
#include "engine/core/Content.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/graphics/Backdrop.h"
#include "engine/graphics/MaterialLibrary.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/graphics/RenderSystem.h"
#include "engine/render/Primitives.h"
#include "tests/engine/render/RenderTestSupport.h"

namespace engine::test {
namespace {

// Materials written to a folder of their own, under names no other test uses.
class BackdropContent {
public:
    // Points the content root at a temporary folder with three materials, so the object has to
    // outlive each lookup by name. The process id in the folder name keeps test processes running
    // at the same time apart.
    BackdropContent() : saved_(Content::Root()) {
        dir_ = std::filesystem::temp_directory_path() / ("trailtown-backdrop-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_ / "materials");
        Write("backdrop-grass", R"({"color": "#5FAE4E"})");
        Write("backdrop-sky", R"({"color": "#BFE3F2", "lit": false})");
        Write("backdrop-dusk", R"({"color": "#30406A"})");
        Content::SetRoot(dir_.string());
    }
    // The old root goes back first, so the root does not name a deleted folder. The error_code
    // overload keeps a failed removal from throwing out of the destructor.
    ~BackdropContent() {
        Content::SetRoot(saved_);
        std::error_code ignored;
        std::filesystem::remove_all(dir_, ignored);
    }

private:
    void Write(const std::string& name, const std::string& json) {
        // The temporary stream closes at the end of the statement, so the file is complete before
        // the root is switched to its folder.
        std::ofstream(dir_ / "materials" / (name + ".json")) << json;
    }
    std::string saved_;
    std::filesystem::path dir_;
};

Backdrop* MakeBackdrop(World& world, const char* material) {
    GameObject* go = world.CreateObject(material);
    // Kept inactive until the material name is set, so the backdrop is not enabled without one.
    go->SetActive(false);
    auto* b = go->AddComponent<Backdrop>();
    b->material = material;
    go->SetActive(true);
    return b;
}

// A backdrop wins over the camera, and the camera over the system's own clearColor. Last means
// most recently enabled, not most recently created: grass, made first, overtakes dusk once it is
// switched off and on.
TEST(BackdropTest, LastEnabledBackdropThenTheCameraThenTheDefault) {
    BackdropContent content;
    World world;
    RenderSystem& rs = world.GetSystem<RenderSystem>();
    const Lighting light;
    EXPECT_EQ(rs.ClearColor(light), rs.clearColor) << "no camera, no backdrop";

    GameObject* camObject = world.CreateObject("camera");
    camObject->tag = "MainCamera";
    auto* cam = camObject->AddComponent<Camera>();
    cam->backgroundColor = Color::FromHex(0x112233);
    EXPECT_EQ(rs.ClearColor(light), cam->backgroundColor);

    Backdrop* grass = MakeBackdrop(world, "backdrop-grass");
    Backdrop* dusk = MakeBackdrop(world, "backdrop-dusk");
    EXPECT_EQ(rs.ClearColor(light), dusk->Shade(light));
    dusk->gameObject->SetActive(false);
    EXPECT_EQ(rs.ClearColor(light), grass->Shade(light));
    dusk->gameObject->SetActive(true);
    grass->SetEnabled(false);
    grass->SetEnabled(true);  // enabled again: now the last one
    EXPECT_EQ(rs.ClearColor(light), grass->Shade(light));
    Destroy(grass->gameObject);
    Destroy(dusk->gameObject);
    // A step runs before the check, so the test does not rely on Destroy acting at once.
    world.Step(0.02f);
    EXPECT_EQ(rs.ClearColor(light), cam->backgroundColor);
}

class BackdropRenderTest : public GpuTest {};

// A plane filling the view from straight above, drawn lit, against the backdrop of its material.
TEST_F(BackdropRenderTest, ShadeIsTheColourOfALevelSurfaceOfTheMaterial) {
    BackdropContent content;
    // The sky material has lit set to false, so the loop covers a lit and an unlit surface.
    for (const char* name : {"backdrop-grass", "backdrop-sky"}) {
        SCOPED_TRACE(name);
        World world;
        Backdrop* backdrop = MakeBackdrop(world, name);
        Lighting light;
        light.direction = {0.35f, -1.0f, 0.55f};
        Render().SetLighting(light);
        // Black matches neither material, so a plane that was not drawn cannot pass for the
        // backdrop.
        Render().BeginFrame(Color::Black());
        // A pitch of 90 turns the camera from +Z to straight down, looking from a height of 5.
        Render().SetCamera(ViewMatrix({0, 5, 0}, Quaternion::Euler(90, 0, 0)),
                           Matrix4x4::Perspective(60, 1, 0.3f, 50));
        Mesh plane(Primitives::Plane());
        Render().Submit(plane, *MaterialLibrary::Get(name), Matrix4x4::Identity());
        Render().EndFrame();
        EXPECT_TRUE(Near(PixelAt(Frame(), SIZE / 2, SIZE / 2), ToRgb(backdrop->Shade(light)), 1));
    }
}

}  // namespace
}  // namespace engine::test
