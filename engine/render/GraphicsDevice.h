// The window and its OpenGL 3.3 core context, or OpenGL ES 3.0 with TRAILTOWN_GLES (SDL2 + libepoxy), or
// nothing at all in headless mode.
// With no display (no DISPLAY or WAYLAND_DISPLAY and no SDL_VIDEODRIVER chosen) it uses SDL's
// offscreen driver, so rendering and screenshots work on CI. If the window or context cannot be made
// it logs an error and runs headless: the game's simulation goes on without a picture.
// One device at a time; event handling belongs to the input module.
#pragma once

#include <memory>
#include <string>

#include "engine/render/Image.h"
#include "engine/render/WindowFit.h"

namespace engine {

struct DeviceOptions {
    std::string title;  // empty: the application's window title (Application::Identity)
    int width = 720;    // portrait phone reference
    int height = 1280;
    // A shown window shrinks to the largest of width × height's shape that fits the display's usable
    // area (never larger than width × height) and is centred in that area.
    bool fitDisplay = false;
    // The picture's shape: in a window of another shape it is the largest box of this one, centred, with
    // bars around it. 0 × 0: the picture fills the window.
    PixelSize pictureShape;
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
    // The picture's size in pixels: the drawable's less any bars (follows window resizes; headless, the
    // requested size less bars).
    int Width() const;
    int Height() const;
    // The picture in the drawable, and how pointer positions land on it.
    PictureMapping Mapping() const;
    // Follows a change of the window's size; call when the window reports one (Present also does), not
    // between a frame's first draw and its Present.
    void FitDrawable();
    // Shows the finished frame (with its bars). No-op headless.
    void Present();
    // The picture drawn so far as RGB, top row first, without bars. False headless.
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
