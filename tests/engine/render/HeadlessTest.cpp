/*
 * Checks that a graphics device without a window can still be driven through the full frame
 * sequence while drawing nothing. One test asks for headless mode outright; the other forces it by
 * choosing a video driver that has no OpenGL. Both confirm that SDL video is not running
 * afterwards and that the renderer's counters stay at zero. The environment change is undone on
 * scope exit, so it cannot leak into later tests.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "engine/core/Log.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/Primitives.h"
#include "engine/render/ProceduralTextures.h"
#include "engine/render/Renderer.h"

namespace engine {
namespace {

// Sets an environment variable for one scope and puts the old value back.
class ScopedEnv {
public:
    // Only the pointer to the name is kept, so it must outlive the object, as a literal does. The
    // old value is copied before setenv replaces it.
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        setenv(name, value, 1);
    }
    ~ScopedEnv() {
        if (old_) {
            setenv(name_, old_->c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }

private:
    const char* name_;
    std::optional<std::string> old_;
};

TEST(Headless, MakesNoVideoOrGlCallsAndDrawsNothing) {
    // The closing check that video was never started means nothing unless it was off at the
    // beginning.
    ASSERT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u) << "another test left SDL video running";
    DeviceOptions options;
    options.headless = true;
    options.width = 300;
    options.height = 500;
    GraphicsDevice device(options);
    Renderer renderer(device);
    EXPECT_TRUE(device.IsHeadless());
    EXPECT_TRUE(renderer.IsHeadless());
    EXPECT_EQ(device.Width(), 300);
    EXPECT_EQ(device.Height(), 500);
    EXPECT_EQ(device.Generation(), 0u);
    EXPECT_EQ(device.NativeWindow(), nullptr);
    EXPECT_EQ(device.Description(), "headless");

    Mesh mesh(Primitives::Box());
    Material material;
    material.mainTexture = Texture::FromImage(Procedural::Circle(16));
    for (int frame = 0; frame < 2; ++frame) {
        renderer.BeginFrame(Color::Black());
        renderer.SetCamera(ViewMatrix({0, 0, -5}, Quaternion::Identity()),
                           Matrix4x4::Perspective(40, 0.6f, 0.3f, 100));
        renderer.Submit(mesh, material, Matrix4x4::Identity());
        renderer.DrawRect({10, 10, 50, 50}, Color::White(), 8);
        renderer.DrawText("Level-01", Vector2{150, 480}, TextStyle{});
        renderer.EndFrame();
        device.Present();
    }
    const RenderStats& stats = renderer.Stats();
    EXPECT_EQ(stats.submitted, 0);
    EXPECT_EQ(stats.drawCalls, 0);
    EXPECT_EQ(stats.overlayQuads, 0);
    EXPECT_EQ(stats.bufferAllocations + stats.textureUploads, 0u);
    // Zero is OpenGL's "no object" name, so neither the mesh nor the texture was uploaded.
    EXPECT_EQ(mesh.Gpu().vertexArray, 0u);
    EXPECT_EQ(material.mainTexture->Gpu().name, 0u);
    EXPECT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u);

    Log::Capture capture;
    Image image;
    EXPECT_FALSE(device.ReadPixels(image));
    EXPECT_FALSE(device.SaveScreenshot(::testing::TempDir() + "headless.png"));
    // Both calls fail, but together they may log only one error.
    EXPECT_EQ(capture.Messages(LogType::Error).size(), 1u);
}

TEST(Headless, NoGlOnTheVideoDriverFallsBackWithAnError) {
    // SDL's dummy driver has no OpenGL, as on a server without any display or EGL.
    ScopedEnv driver("SDL_VIDEODRIVER", "dummy");
    Log::Capture capture;
    GraphicsDevice device;
    EXPECT_TRUE(device.IsHeadless());
    EXPECT_EQ(device.Width(), 720);
    EXPECT_EQ(device.Height(), 1280);
    auto errors = capture.Messages(LogType::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("running headless"), std::string::npos) << errors[0];
    EXPECT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u) << "the failed attempt is undone";

    Renderer renderer(device);
    renderer.BeginFrame(Color::White());
    renderer.DrawRect({0, 0, 10, 10}, Color::Black());
    renderer.EndFrame();
    EXPECT_EQ(renderer.Stats().drawCalls, 0);
}

}  // namespace
}  // namespace engine
