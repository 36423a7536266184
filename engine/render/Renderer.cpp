/*
 * Collects a frame's scene submissions and overlay quads, then draws them in EndFrame, the scene
 * first so that the overlay lies on top. Rectangles, textures and text all reach the overlay
 * through DrawQuad. inFrame decides what is accepted and ready decides what is drawn, so callers
 * run the same code headless or after a shader failure. Drawing reads the camera and lighting only
 * in EndFrame, so the last values set apply to the whole frame, even to earlier submissions.
 */
#include "engine/render/Renderer.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/render/GlProgram_internal.h"
#include "engine/render/OverlayPass_internal.h"
#include "engine/render/Primitives.h"
#include "engine/render/ScenePass_internal.h"

namespace engine {

struct Renderer::Impl {
    render_internal::ScenePass scene;
    render_internal::OverlayPass overlay;
    bool ready = false;  // false headless, or when the shaders failed (then nothing is drawn)
    // Set by BeginFrame and cleared by EndFrame, but never set headless, which is what makes
    // Submit and the overlay calls do nothing there.
    bool inFrame = false;
    bool hasCamera = false;
    Matrix4x4 view;
    Matrix4x4 projection;
};

Renderer::Renderer(GraphicsDevice& device, std::string fontPath)
    : device_(device), text_(std::move(fontPath)), impl_(std::make_unique<Impl>()) {
    if (device_.IsHeadless()) return;
    // A scene failure skips the overlay's Init, yet the destructor releases both passes, so
    // Release has to cope with a pass that was never initialised.
    impl_->ready = impl_->scene.Init() && impl_->overlay.Init();
    if (!impl_->ready) {
        Log::Error("Renderer: shaders unavailable; frames stay cleared");
        return;
    }
}

Renderer::~Renderer() {
    if (device_.IsHeadless()) return;
    impl_->scene.Release();
    impl_->overlay.Release();
}

bool Renderer::IsHeadless() const {
    return device_.IsHeadless();
}

void Renderer::SetInstancing(bool on) {
    impl_->scene.SetInstancing(on);
}

void Renderer::BeginFrame(Color clearColor) {
    // These three counters run for the renderer's lifetime, so they are carried across the reset
    // that zeroes the per-frame ones.
    const uint64_t allocations = stats_.bufferAllocations, updates = stats_.bufferUpdates,
                   uploads = stats_.textureUploads;
    stats_ = RenderStats{};
    stats_.bufferAllocations = allocations;
    stats_.bufferUpdates = updates;
    stats_.textureUploads = uploads;
    if (device_.IsHeadless()) return;
    device_.CollectGarbage();
    impl_->scene.Begin();
    impl_->overlay.Begin();
    impl_->inFrame = true;
    glViewport(0, 0, device_.Width(), device_.Height());
    // glClear obeys the depth mask; if earlier drawing left it off, the old depth values would
    // survive the clear.
    glDepthMask(GL_TRUE);
    glClearColor(clearColor.r, clearColor.g, clearColor.b, clearColor.a);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void Renderer::SetCamera(const Matrix4x4& view, const Matrix4x4& projection) {
    impl_->view = view;
    impl_->projection = projection;
    impl_->hasCamera = true;
}

void Renderer::Submit(const Mesh& mesh, const Material& material, const Matrix4x4& model) {
    if (!impl_->inFrame) return;
    impl_->scene.Add(mesh, material, model);
    ++stats_.submitted;
}

void Renderer::DrawQuad(const OverlayQuad& quad) {
    if (impl_->inFrame) impl_->overlay.Add(quad);
}

void Renderer::DrawRect(Rect rect, Color color, float cornerRadius, float softness) {
    OverlayQuad q;
    q.rect = rect;
    q.color = color;
    q.cornerRadius = cornerRadius;
    q.softness = softness;
    DrawQuad(q);
}

void Renderer::DrawTexture(Rect rect, std::shared_ptr<Texture> texture, Color tint, Rect uv) {
    OverlayQuad q;
    q.rect = rect;
    q.color = tint;
    q.texture = std::move(texture);
    q.uv = uv;
    DrawQuad(q);
}

Rect Renderer::DrawText(std::string_view text, Vector2 anchor, const TextStyle& style) {
    // The headless path: the label is measured but not rendered, and its box is not rounded to
    // whole pixels.
    if (!impl_->inFrame) return AlignAt(anchor, text_.Measure(text, style), style.hAlign, style.vAlign);
    std::shared_ptr<Texture> texture = text_.Render(text, style);
    if (!texture) return AlignAt(anchor, {}, style.hAlign, style.vAlign);
    Rect r = AlignAt(anchor, {static_cast<float>(texture->Width()), static_cast<float>(texture->Height())},
                     style.hAlign, style.vAlign);
    // Whole pixels keep glyphs sharp: texels land on pixels one to one.
    r.x = std::round(r.x);
    // A label 81 wide centred on x = 200 starts at 159.5 and moves to 160. The returned box
    // includes this shift.
    r.y = std::round(r.y);
    DrawTexture(r, std::move(texture));
    return r;
}

Rect Renderer::DrawText(std::string_view text, Rect area, const TextStyle& style) {
    // Aligning a box of no size yields the alignment point itself. Area {100, 50, 200, 40} with
    // Center/Top gives (200, 90), and an 80x20 label hung from there lands at (160, 70), centred
    // under the area's top edge.
    Rect box = Align(area, {}, style.hAlign, style.vAlign);
    return DrawText(text, Vector2{box.x, box.y}, style);
}

void Renderer::EndFrame() {
    if (!impl_->inFrame) return;
    // Cleared before the ready test, so that a frame also ends properly when the shaders failed.
    impl_->inFrame = false;
    if (!impl_->ready) return;
    const int w = device_.Width(), h = device_.Height();
    // hasCamera stays false here, so the default projection is rebuilt each frame and follows
    // changes of the window's size.
    if (!impl_->hasCamera) {
        impl_->view = Matrix4x4::Identity();
        impl_->projection = Matrix4x4::Perspective(60, h > 0 ? static_cast<float>(w) / h : 1.0f, 0.3f, 1000);
    }
    const uint32_t generation = device_.Generation();
    impl_->scene.Draw(impl_->view, impl_->projection, lighting_, generation, stats_);
    impl_->overlay.Draw(w, h, generation, stats_);
}

void Renderer::WarmUp() {
    if (device_.IsHeadless() || !impl_->ready || impl_->inFrame) return;
    // BeginFrame and SetCamera overwrite this state. Restoring it at the end keeps the warm-up out
    // of the counters, lifetime ones included, and leaves the default camera in force if none was
    // set.
    const Matrix4x4 view = impl_->view, projection = impl_->projection;
    const bool hadCamera = impl_->hasCamera;
    const RenderStats stats = stats_;
    const float aspect = device_.Height() > 0 ? static_cast<float>(device_.Width()) / device_.Height() : 1.0f;
    SetCamera(Matrix4x4::Identity(), Matrix4x4::Perspective(60, aspect, 0.3f, 100));
    // Declared outside the loops because submitted meshes must live until EndFrame.
    Mesh faceted(Primitives::Box());
    Mesh smooth(Primitives::Sphere(8, 6));
    Mesh dynamic(Primitives::Quad(), MeshUsage::Dynamic);
    std::shared_ptr<Texture> mipmapped = Texture::FromImage(Texture::FallbackImage());
    std::shared_ptr<Texture> flat =
        Texture::FromImage(Texture::FallbackImage(), {FilterMode::Point, WrapMode::Clamp, false});
    BeginFrame(Color::Black());
    int n = 0;
    for (const Mesh* mesh : {&faceted, &smooth, &dynamic})
        for (const std::shared_ptr<Texture>& texture : {std::shared_ptr<Texture>(), mipmapped, flat})
            for (SurfaceType surface :
                 {SurfaceType::Opaque, SurfaceType::Transparent, SurfaceType::Background})
                for (int sides = 0; sides < 4; ++sides) {
                    Material m;
                    m.mainTexture = texture;
                    m.surface = surface;
                    m.twoSided = sides & 1;
                    m.lit = surface != SurfaceType::Background;
                    m.color.a = surface == SurfaceType::Transparent ? 0.5f : 1.0f;
                    float mirror = sides & 2 ? -1.0f : 1.0f;
                    // 3 meshes, 3 textures, 3 surfaces and 4 side variants make 108 submissions,
                    // one for each cell of this 12 by 9 grid. It spans x from -2.2 to 2.2 and y
                    // from -1.6 to 1.6 at depth 8, where the view is about 9.2 high.
                    Vector3 at{(n % 12 - 5.5f) * 0.4f, (n / 12 % 9 - 4) * 0.4f, 8};
                    Submit(*mesh, m, Matrix4x4::TRS(at, Quaternion::Identity(), {0.3f * mirror, 0.3f, 0.3f}));
                    ++n;
                }
    DrawRect({10, 10, 40, 40}, Color::White());
    DrawRect({60, 10, 40, 40}, Color::White(), 8, 0);
    DrawRect({110, 10, 40, 40}, Color::White(), 8, 4);
    DrawTexture({160, 10, 40, 40}, flat);
    // The fractional position and width keep texels from landing one to one on pixels, unlike the
    // quad before it.
    DrawTexture({210, 10.5f, 40.3f, 40}, mipmapped);
    OverlayQuad turned;
    turned.rect = {260, 10, 40, 40};
    turned.texture = flat;
    turned.rotation = 30;
    turned.cornerRadius = 6;
    DrawQuad(turned);
    EndFrame();
    // Waits here so that the cost falls within this call and not in the first real frame.
    Finish();
    impl_->view = view;
    impl_->projection = projection;
    impl_->hasCamera = hadCamera;
    stats_ = stats;
}

void Renderer::Finish() {
    // Without ready nothing was drawn, and headless no GL call may be made.
    if (impl_->ready) glFinish();
}

}  // namespace engine
