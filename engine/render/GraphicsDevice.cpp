#include "engine/render/GraphicsDevice.h"

#include <SDL.h>
#include <dlfcn.h>
#include <epoxy/gl.h>

#include <cstdlib>

#include "engine/core/Log.h"
#include "engine/render/GpuQueue_internal.h"

namespace engine {

struct GraphicsDevice::Impl {
    DeviceOptions options;
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    bool videoStarted = false;
    uint32_t generation = 0;

    bool Open();
    void Close();
};

namespace {

// SDL unloads Mesa's software driver at shut-down, and its global allocations then read as leaks to
// LeakSanitizer. Keeping the driver loaded for the life of the process costs nothing.
void PinSoftwareGlDriver() {
    static const char* const PATHS[] = {"/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so",
                                        "/usr/lib/aarch64-linux-gnu/dri/swrast_dri.so",
                                        "/usr/lib/dri/swrast_dri.so"};
    static bool pinned = false;
    for (const char* path : PATHS) {
        if (pinned) break;
        pinned = dlopen(path, RTLD_NOW | RTLD_NODELETE) != nullptr;
    }
}

bool HasEnv(const char* name) {
    const char* v = std::getenv(name);
    return v && *v;
}

}  // namespace

bool GraphicsDevice::Impl::Open() {
    // Without a display SDL probes Wayland and X noisily before giving up; go straight to EGL offscreen.
    if (!HasEnv("SDL_VIDEODRIVER") && !HasEnv("DISPLAY") && !HasEnv("WAYLAND_DISPLAY"))
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
    PinSoftwareGlDriver();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Log::Error(std::string("GraphicsDevice: cannot start SDL video (") + SDL_GetError() +
                   "); running headless");
        return false;
    }
    videoStarted = true;

    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (options.hidden) flags |= SDL_WINDOW_HIDDEN;
    window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                              options.width, options.height, flags);
    if (!window) {
        Log::Error(std::string("GraphicsDevice: cannot create the window (") + SDL_GetError() +
                   "); running headless");
        return false;
    }
    context = SDL_GL_CreateContext(window);
    if (!context) {
        Log::Error(std::string("GraphicsDevice: cannot create an OpenGL 3.3 core context (") +
                   SDL_GetError() + "); running headless");
        return false;
    }
    if (epoxy_gl_version() < 33) {
        Log::Error("GraphicsDevice: OpenGL " + std::to_string(epoxy_gl_version()) +
                   " is older than 3.3; running headless");
        return false;
    }
    SDL_GL_SetSwapInterval(options.vsync ? 1 : 0);  // refusal is fine: the app caps the frame rate
    generation = render_internal::BeginGeneration();
    return true;
}

void GraphicsDevice::Impl::Close() {
    if (generation) {
        render_internal::EndGeneration(generation);
        generation = 0;
    }
    if (context) SDL_GL_DeleteContext(context);
    if (window) SDL_DestroyWindow(window);
    if (videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    context = nullptr;
    window = nullptr;
    videoStarted = false;
}

GraphicsDevice::GraphicsDevice(const DeviceOptions& options) : impl_(std::make_unique<Impl>()) {
    impl_->options = options;
    if (!options.headless && !impl_->Open()) impl_->Close();
}

GraphicsDevice::~GraphicsDevice() {
    CollectGarbage();
    impl_->Close();
}

bool GraphicsDevice::IsHeadless() const {
    return impl_->context == nullptr;
}

int GraphicsDevice::Width() const {
    if (IsHeadless()) return impl_->options.width;
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(impl_->window, &w, &h);
    return w;
}

int GraphicsDevice::Height() const {
    if (IsHeadless()) return impl_->options.height;
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(impl_->window, &w, &h);
    return h;
}

void GraphicsDevice::Present() {
    if (!IsHeadless()) SDL_GL_SwapWindow(impl_->window);
}

bool GraphicsDevice::ReadPixels(Image& out) const {
    if (IsHeadless()) return false;
    const int w = Width(), h = Height();
    out = Image(w, h, 3);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, w, h, GL_RGB, GL_UNSIGNED_BYTE, out.pixels.data());
    out.FlipVertically();  // GL's first row is the bottom
    return glGetError() == GL_NO_ERROR;
}

bool GraphicsDevice::SaveScreenshot(const std::string& path) const {
    Image image;
    if (!ReadPixels(image)) {
        Log::Error("GraphicsDevice: no frame to save to '" + path + "'" +
                   (IsHeadless() ? " (headless)" : ""));
        return false;
    }
    std::string error;
    if (!WritePng(path, image, &error)) {
        Log::Error("GraphicsDevice: cannot write screenshot '" + path + "' (" + error + ")");
        return false;
    }
    return true;
}

std::string GraphicsDevice::Description() const {
    if (IsHeadless()) return "headless";
    auto str = [](GLenum e) {
        const GLubyte* s = glGetString(e);
        return s ? std::string(reinterpret_cast<const char*>(s)) : std::string("?");
    };
    return str(GL_RENDERER) + " (" + str(GL_VERSION) + ")";
}

void* GraphicsDevice::NativeWindow() const {
    return impl_->window;
}
void* GraphicsDevice::NativeContext() const {
    return impl_->context;
}
uint32_t GraphicsDevice::Generation() const {
    return impl_->generation;
}

void GraphicsDevice::CollectGarbage() {
    if (IsHeadless()) return;
    for (const render_internal::GpuHandle& h : render_internal::TakeQueued(impl_->generation)) {
        switch (h.kind) {
            case render_internal::GpuKind::Buffer:
                glDeleteBuffers(1, &h.name);
                break;
            case render_internal::GpuKind::VertexArray:
                glDeleteVertexArrays(1, &h.name);
                break;
            case render_internal::GpuKind::Texture:
                glDeleteTextures(1, &h.name);
                break;
        }
    }
}

}  // namespace engine
