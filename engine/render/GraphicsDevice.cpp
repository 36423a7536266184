#include "engine/render/GraphicsDevice.h"

#include <SDL.h>
#include <dlfcn.h>

#include <cstddef>
#include <cstdlib>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/render/Gl_internal.h"
#include "engine/render/GpuQueue_internal.h"

namespace engine {

struct GraphicsDevice::Impl {
    DeviceOptions options;
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    bool videoStarted = false;
    uint32_t generation = 0;
    PictureMapping mapping;
    PixelBox wanted;  // the picture as the window's shape asks; mapping's differs if that failed
    // The picture is drawn here when bars surround it, then copied into place at Present.
    GLuint framebuffer = 0, colour = 0, depth = 0;

    bool Open();
    void Close();
    void FitDrawable();
    void FreeFramebuffer();
};

namespace {

// SDL unloads Mesa's software driver at shut-down, and its global allocations then read as leaks to
// LeakSanitizer. Keeping the driver loaded for the life of the process costs nothing.
#if !defined(__EMSCRIPTEN__)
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
#endif

// Shaders compile as the context's language (ShaderPrelude_internal.h), so the two are chosen together.
#if TRAILTOWN_GLES
constexpr bool GLES = true;
[[maybe_unused]] constexpr int MIN_VERSION = 30;
constexpr const char* CONTEXT_NAME = "OpenGL ES 3.0";
#else
constexpr bool GLES = false;
[[maybe_unused]] constexpr int MIN_VERSION = 33;
constexpr const char* CONTEXT_NAME = "OpenGL 3.3 core";
#endif

[[maybe_unused]] bool HasEnv(const char* name) {
    const char* v = std::getenv(name);
    return v && *v;
}

}  // namespace

bool GraphicsDevice::Impl::Open() {
#if !defined(__EMSCRIPTEN__)  // a browser has its canvas and its own GL
    // Without a display SDL probes Wayland and X noisily before giving up; go straight to EGL offscreen.
    if (!HasEnv("SDL_VIDEODRIVER") && !HasEnv("DISPLAY") && !HasEnv("WAYLAND_DISPLAY"))
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
    PinSoftwareGlDriver();
#endif
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Log::Error(std::string("GraphicsDevice: cannot start SDL video (") + SDL_GetError() +
                   "); running headless");
        return false;
    }
    videoStarted = true;

    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                        GLES ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, GLES ? 0 : 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (options.hidden) flags |= SDL_WINDOW_HIDDEN;
    // SDL's own centring uses the whole display, so a tall window on a wide screen went off its top.
    SDL_Rect usable{0, 0, 0, 0};
    const bool placed =
        !options.hidden && SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0;
    const bool fit = placed && options.fitDisplay;
    const PixelSize size = fit ? FitWindow({usable.w, usable.h}, {options.width, options.height})
                               : PixelSize{options.width, options.height};
    const PixelBox place = PlaceWindow({usable.x, usable.y, usable.w, usable.h}, size);
    const int x = placed ? place.x : static_cast<int>(SDL_WINDOWPOS_CENTERED);
    const int y = placed ? place.y : static_cast<int>(SDL_WINDOWPOS_CENTERED);
    const std::string& title = options.title.empty() ? Application::Identity().windowTitle : options.title;
    window = SDL_CreateWindow(title.c_str(), x, y, size.width, size.height, flags);
    if (!window) {
        Log::Error(std::string("GraphicsDevice: cannot create the window (") + SDL_GetError() +
                   "); running headless");
        return false;
    }
    // A window manager's frame comes on top of the size asked for; the whole must fit too.
    int top = 0, left = 0, bottom = 0, right = 0;
    if (fit && SDL_GetWindowBordersSize(window, &top, &left, &bottom, &right) == 0 &&
        top + left + bottom + right > 0) {
        const PixelSize inner =
            FitWindow({usable.w - left - right, usable.h - top - bottom}, {options.width, options.height});
        const PixelBox outer = PlaceWindow({usable.x, usable.y, usable.w, usable.h},
                                           {inner.width + left + right, inner.height + top + bottom});
        SDL_SetWindowSize(window, inner.width, inner.height);
        SDL_SetWindowPosition(window, outer.x + left, outer.y + top);
    }
    context = SDL_GL_CreateContext(window);
    if (!context) {
        Log::Error(std::string("GraphicsDevice: cannot create an ") + CONTEXT_NAME + " context (" +
                   SDL_GetError() + "); running headless");
        return false;
    }
#if !defined(__EMSCRIPTEN__)  // a browser gives WebGL 2 or no context (-sMIN_WEBGL_VERSION=2)
    if (GLES && epoxy_is_desktop_gl()) {
        Log::Error("GraphicsDevice: the driver gave desktop OpenGL for OpenGL ES; running headless");
        return false;
    }
    if (epoxy_gl_version() < MIN_VERSION) {
        Log::Error(std::string("GraphicsDevice: ") + (GLES ? "OpenGL ES " : "OpenGL ") +
                   std::to_string(epoxy_gl_version()) + " is older than " + (GLES ? "3.0" : "3.3") +
                   "; running headless");
        return false;
    }
#endif
#if defined(__EMSCRIPTEN__)
    // SDL sets the browser's main loop timing from this: 0 runs it on setTimeout(0), as fast as the
    // page's thread allows, which starves the page's own frames; 1 is one step per animation frame.
    SDL_GL_SetSwapInterval(1);
#else
    SDL_GL_SetSwapInterval(options.vsync ? 1 : 0);  // refusal is fine: the app caps the frame rate
#endif
    generation = render_internal::BeginGeneration();
    FitDrawable();
    return true;
}

void GraphicsDevice::Impl::FreeFramebuffer() {
    if (!framebuffer) return;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDeleteFramebuffers(1, &framebuffer);
    glDeleteRenderbuffers(1, &colour);
    glDeleteRenderbuffers(1, &depth);
    framebuffer = colour = depth = 0;
}

void GraphicsDevice::Impl::FitDrawable() {
    PictureMapping now;
    SDL_GetWindowSize(window, &now.window.width, &now.window.height);
    SDL_GL_GetDrawableSize(window, &now.drawable.width, &now.drawable.height);
    now.picture = Letterbox(now.drawable, options.pictureShape);
    const bool same = now.drawable == mapping.drawable && now.picture == wanted;
    wanted = now.picture;
    if (same) {
        mapping.window = now.window;
        return;
    }
    mapping = now;
    FreeFramebuffer();
    if (now.picture == PixelBox{0, 0, now.drawable.width, now.drawable.height}) return;
    glGenFramebuffers(1, &framebuffer);
    glGenRenderbuffers(1, &colour);
    glGenRenderbuffers(1, &depth);
    glBindRenderbuffer(GL_RENDERBUFFER, colour);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, now.picture.width, now.picture.height);
    glBindRenderbuffer(GL_RENDERBUFFER, depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, now.picture.width, now.picture.height);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        // Drawn straight into the window instead: out of shape, but seen.
        Log::Error("GraphicsDevice: cannot make the letterboxed picture's framebuffer; drawing without bars");
        FreeFramebuffer();
        mapping.picture = {0, 0, now.drawable.width, now.drawable.height};
    }
}

void GraphicsDevice::Impl::Close() {
    if (context) FreeFramebuffer();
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
    if (IsHeadless()) {
        // Laid out as a window of the requested size would be, so that headless runs and replays see
        // the screen a window shows.
        const PixelSize size{options.width, options.height};
        impl_->mapping = {size, size, Letterbox(size, options.pictureShape)};
    }
}

GraphicsDevice::~GraphicsDevice() {
    CollectGarbage();
    impl_->Close();
}

bool GraphicsDevice::IsHeadless() const {
    return impl_->context == nullptr;
}

int GraphicsDevice::Width() const {
    return impl_->mapping.picture.width;
}

int GraphicsDevice::Height() const {
    return impl_->mapping.picture.height;
}

PictureMapping GraphicsDevice::Mapping() const {
    return impl_->mapping;
}

void GraphicsDevice::FitDrawable() {
    if (!IsHeadless()) impl_->FitDrawable();
}

void GraphicsDevice::Present() {
    if (IsHeadless()) return;
    Impl& d = *impl_;
    if (d.framebuffer) {
        const PixelBox& p = d.mapping.picture;
        GLfloat clear[4];
        glGetFloatv(GL_COLOR_CLEAR_VALUE, clear);
        const GLboolean scissor = glIsEnabled(GL_SCISSOR_TEST);
        glDisable(GL_SCISSOR_TEST);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, d.framebuffer);
        glBlitFramebuffer(0, 0, p.width, p.height, p.x, p.y, p.x + p.width, p.y + p.height,
                          GL_COLOR_BUFFER_BIT, GL_NEAREST);
        glClearColor(clear[0], clear[1], clear[2], clear[3]);
        if (scissor) glEnable(GL_SCISSOR_TEST);
        SDL_GL_SwapWindow(d.window);
        glBindFramebuffer(GL_FRAMEBUFFER, d.framebuffer);
    } else {
        SDL_GL_SwapWindow(d.window);
    }
    d.FitDrawable();
}

bool GraphicsDevice::ReadPixels(Image& out) const {
    if (IsHeadless()) return false;
    const int w = Width(), h = Height();
    out = Image(w, h, 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(impl_->framebuffer ? GL_COLOR_ATTACHMENT0 : GL_BACK);
    // RGBA is the one layout OpenGL ES must read back; the alpha is dropped here.
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, out.pixels.data());
    const size_t count = static_cast<size_t>(w) * h;
    for (size_t i = 0; i < count; ++i)
        for (size_t c = 0; c < 3; ++c)
            out.pixels[i * 3 + c] = out.pixels[i * 4 + c];
    out.pixels.resize(count * 3);
    out.channels = 3;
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
