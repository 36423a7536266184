// The frame API over a GraphicsDevice:
//   BeginFrame(clear) -> SetCamera / SetLighting -> Submit(mesh, material, model) ... and overlay calls
//   -> EndFrame() -> device.Present().
// EndFrame uploads what changed, draws background submissions in submission order (no depth), opaque
// ones grouped by mesh and state and front to back within each group, transparent ones back to front,
// then the 2D overlay in call order. Submissions
// of the same mesh and state go to the GPU as instances of one draw call. The overlay works in pixels with
// the origin at the bottom-left and y up, like screen points elsewhere in the engine. Headless: nothing is
// uploaded or drawn, but text is still measured so that layout matches the windowed game. Meshes passed to
// Submit must live until EndFrame; textures are held by the renderer meanwhile. The renderer keeps a
// reference to its device: destroy it first.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/math/Matrix4x4.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/TextRenderer.h"

namespace engine {

// One overlay rectangle: a colour, optionally textured, optionally rounded, softened or rotated.
struct OverlayQuad {
    Rect rect;
    Color color = Color::White();
    std::shared_ptr<Texture> texture;  // none: plain colour
    Rect uv{0, 0, 1, 1};               // part of the texture across the rect
    float cornerRadius = 0;            // pixels
    float softness = 0;                // pixels of edge blur (soft shadows); 0 is a crisp anti-aliased edge
    float rotation = 0;                // degrees counter-clockwise about the rect's centre
};

class Renderer {
public:
    explicit Renderer(GraphicsDevice& device, std::string fontPath = DEFAULT_FONT_PATH);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    bool IsHeadless() const;
    int Width() const { return device_.Width(); }
    int Height() const { return device_.Height(); }

    // Clears colour and depth, starts new submission lists and frame counters.
    void BeginFrame(Color clearColor);
    // Kept across frames. Until set: looking along +Z from the origin, 60 degrees, the window's aspect.
    void SetCamera(const Matrix4x4& view, const Matrix4x4& projection);
    void SetLighting(const Lighting& lighting) { lighting_ = lighting; }
    const Lighting& GetLighting() const { return lighting_; }

    void Submit(const Mesh& mesh, const Material& material, const Matrix4x4& model);
    // On by default. Off draws each submission with its own call, opaque ones simply front to back: the
    // picture is the same, which is how the grouping is checked.
    void SetInstancing(bool on);

    void DrawQuad(const OverlayQuad& quad);
    void DrawRect(Rect rect, Color color, float cornerRadius = 0, float softness = 0);
    void DrawTexture(Rect rect, std::shared_ptr<Texture> texture, Color tint = Color::White(),
                     Rect uv = {0, 0, 1, 1});
    // Draws a label with its alignment point at `anchor` (style.hAlign/vAlign name the point of the
    // label's box that sits there), or aligned inside `area`. Returns the label's box. For a label
    // that scales or rotates, draw Text().Render(...) with DrawQuad instead of changing style.size.
    Rect DrawText(std::string_view text, Vector2 anchor, const TextStyle& style);
    Rect DrawText(std::string_view text, Rect area, const TextStyle& style);
    Vector2 MeasureText(std::string_view text, const TextStyle& style) { return text_.Measure(text, style); }
    TextRenderer& Text() { return text_; }

    void EndFrame();
    // Once at start, outside any frame: draws a frame that is never shown with every kind of scene
    // submission (plain and textured, faceted and smooth, opaque, transparent and background, one- and
    // two-sided, mirrored, dynamic) and overlay quad, and waits for it. A software rasteriser compiles
    // its code for each combination at the first draw that uses it (tens of ms each on llvmpipe), which
    // would otherwise land in whichever frame first shows it. The next BeginFrame clears it away.
    void WarmUp();
    // Waits until the GPU (or the software rasteriser) has drawn everything submitted so far, so that a
    // frame can be timed; the offscreen driver's Present does not wait. Nothing to wait for headless.
    void Finish();
    const RenderStats& Stats() const { return stats_; }

private:
    struct Impl;
    GraphicsDevice& device_;
    TextRenderer text_;
    Lighting lighting_;
    RenderStats stats_;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
