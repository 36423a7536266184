// The window and its OpenGL 3.3 core context (SDL2 + libepoxy), or nothing at all in headless mode.
// With no display (no DISPLAY or WAYLAND_DISPLAY and no SDL_VIDEODRIVER chosen) it uses SDL's
// offscreen driver, so rendering and screenshots work on CI. If the window or context cannot be made
// it logs an error and runs headless: the game's simulation goes on without a picture.
// One device at a time; event handling belongs to the input module.
#pragma once

#include <memory>
#include <string>

#include "engine/render/Image.h"

namespace engine {

struct DeviceOptions {
    std::string title = "Trail Town";
    int width = 720;  // portrait phone reference
    int height = 1280;
    bool resizable = true;
    bool hidden = false;
    bool headless = false;  // no SDL video and no GL calls at all
    bool vsync = false;     // asked for, not required (Xvfb refuses to turn it off)
};

class GraphicsDevice {
public:
    explicit GraphicsDevice(const DeviceOptions& options = {});
    ~GraphicsDevice();
    GraphicsDevice(const GraphicsDevice&) = delete;
    GraphicsDevice& operator=(const GraphicsDevice&) = delete;

    bool IsHeadless() const;
    // Drawable size in pixels (follows window resizes); the requested size in headless mode.
    int Width() const;
    int Height() const;
    // Shows the finished frame. No-op headless.
    void Present();
    // The frame drawn so far as RGB, top row first. False headless.
    bool ReadPixels(Image& out) const;
    // ReadPixels to a PNG file; logs and returns false on failure.
    bool SaveScreenshot(const std::string& path) const;

    // "GL_RENDERER (GL_VERSION)", or "headless".
    std::string Description() const;
    // SDL_Window* and SDL_GLContext for other backends (input, debug overlays); null headless.
    void* NativeWindow() const;
    void* NativeContext() const;
    // Identifies this device's GL objects; 0 headless.
    uint32_t Generation() const;

    // Deletes GL objects of meshes and textures destroyed since the last call (the renderer calls it
    // each frame).
    void CollectGarbage();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
