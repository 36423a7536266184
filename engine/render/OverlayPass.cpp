/*
 * Turns rectangles into blended triangles in pixel coordinates, with the origin at the bottom
 * left. Init builds the programs and the vertex layout; after that, each frame is Begin, any
 * number of Add calls and one Draw. Add does the geometry on the CPU and groups neighbouring quads
 * into runs, and Draw uploads them all at once, issues one draw call per run and empties the
 * batch. Init, Draw and Release make GL calls and need a current context, while Begin and Add only
 * touch the collected lists.
 */
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>

#include "engine/math/Mathf.h"
#include "engine/render/GlProgram_internal.h"
#include "engine/render/GlUpload_internal.h"
#include "engine/render/OverlayPass_internal.h"
#include "engine/render/Renderer.h"

namespace engine::render_internal {
namespace {

// One source, three programs: SHAPE computes the rounded, soft or anti-aliased edge; TEXTURE samples.
// Plain panels skip the sample and whole-pixel images skip the edge, which is all the same picture:
// the white texture multiplies by one, and an axis-aligned rect on whole pixels covers exactly the
// pixels the edge function would give full coverage.
const char* VERTEX_SHADER = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aLocal;
layout(location = 4) in vec4 aShape;
uniform vec2 uViewport;
out vec4 vColor;
#ifdef TEXTURE
out vec2 vUv;
#endif
#ifdef SHAPE
out vec2 vLocal;
out vec4 vShape;
#endif
void main() {
    gl_Position = vec4(aPosition / uViewport * 2.0 - 1.0, 0.0, 1.0);
    vColor = aColor;
#ifdef TEXTURE
    vUv = aUv;
#endif
#ifdef SHAPE
    vLocal = aLocal;
    vShape = aShape;
#endif
}
)";

// The distance d is negative inside the rounded rectangle, 0 on its outline and positive outside.
// The radius is capped at the smaller half size so corners cannot overlap. Coverage falls from 1
// to 0 across a band centred on the outline, one pixel wide or as wide as the softness if that is
// larger: softness 8 fades from 4 pixels inside to 4 outside. For half sizes 50 and 20 with radius
// 10, the point (50, 0) gives q = (10, -10), d = 0 and coverage 0.5.
const char* FRAGMENT_SHADER = R"(
in vec4 vColor;
#ifdef TEXTURE
in vec2 vUv;
uniform sampler2D uTexture;
#endif
#ifdef SHAPE
in vec2 vLocal;
in vec4 vShape;
#endif
out vec4 fragColor;
void main() {
    vec4 c = vColor;
#ifdef TEXTURE
    c *= texture(uTexture, vUv);
#endif
#ifdef SHAPE
    float r = min(vShape.z, min(vShape.x, vShape.y));
    vec2 q = abs(vLocal) - vShape.xy + r;
    float d = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r;
    c.a *= clamp(0.5 - d / max(vShape.w, 1.0), 0.0, 1.0);
#endif
    fragColor = c;
}
)";

// The order here and in NAMES must follow Kind, because Draw uses the kind as the program index.
const char* const DEFINES[] = {"#define SHAPE 1\n", "#define SHAPE 1\n#define TEXTURE 1\n",
                               "#define TEXTURE 1\n"};
const char* const NAMES[] = {"overlay (shapes)", "overlay", "overlay (images)"};

bool WholePixels(float v) {
    return v == std::floor(v);
}

// A whole texture drawn one texel to a pixel on whole pixels, unrotated and with plain edges.
bool IsWholeImage(const OverlayQuad& q) {
    // Stricter than the test for Kind::Image: the size must equal the texture's and the uv must
    // cover all of it. Only then is a texel count also a pixel count, which the cropping in Add
    // depends on.
    return q.texture && q.cornerRadius <= 0 && q.softness <= 0 && q.rotation == 0 &&
           q.uv == Rect{0, 0, 1, 1} && WholePixels(q.rect.x) && WholePixels(q.rect.y) &&
           q.rect.width == static_cast<float>(q.texture->Width()) &&
           q.rect.height == static_cast<float>(q.texture->Height());
}

uint8_t ToByte(float v) {
    return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

}  // namespace

ShaderSource OverlayPass::Source(int index) {
    // Both stages get the same defines, since the outputs of one must match the inputs of the
    // other.
    return {NAMES[index], std::string(DEFINES[index]) + VERTEX_SHADER,
            std::string(DEFINES[index]) + FRAGMENT_SHADER};
}

bool OverlayPass::Init() {
    for (int k = 0; k < PROGRAM_COUNT; ++k) {
        Program& p = programs_[k];
        p.name = CompileProgram(Source(k));
        // Programs compiled before a failure stay in programs_ until Release deletes them.
        if (!p.name) return false;
        p.viewport = glGetUniformLocation(p.name, "uViewport");
        // The plain shape program has no such uniform, so its location is -1, which Draw checks
        // for.
        p.texture = glGetUniformLocation(p.name, "uTexture");
    }
    glGenVertexArrays(1, &vertexArray_);
    glGenBuffers(1, &vertexBuffer_);
    glBindVertexArray(vertexArray_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    constexpr GLsizei STRIDE = sizeof(Vertex);
    auto attrib = [](GLuint index, GLint size, GLenum type, GLboolean normalise, size_t offset) {
        glEnableVertexAttribArray(index);
        glVertexAttribPointer(index, size, type, normalise, STRIDE, reinterpret_cast<void*>(offset));
    };
    // Each pointer records the buffer bound at this moment. Draw later gives that same buffer new
    // storage, so the layout need not be set again.
    attrib(0, 2, GL_FLOAT, GL_FALSE, offsetof(Vertex, position));
    attrib(1, 2, GL_FLOAT, GL_FALSE, offsetof(Vertex, uv));
    // GL_TRUE scales the bytes 0..255 to 0..1 for the shader.
    attrib(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, offsetof(Vertex, color));
    attrib(3, 2, GL_FLOAT, GL_FALSE, offsetof(Vertex, local));
    attrib(4, 4, GL_FLOAT, GL_FALSE, offsetof(Vertex, shape));
    glBindVertexArray(0);
    return true;
}

// Names are reset to zero, so a second call deletes nothing and Draw returns early until Init has
// run again.
void OverlayPass::Release() {
    if (vertexBuffer_) glDeleteBuffers(1, &vertexBuffer_);
    if (vertexArray_) glDeleteVertexArrays(1, &vertexArray_);
    for (Program& p : programs_) {
        if (p.name) glDeleteProgram(p.name);
        p = Program{};
    }
    vertexBuffer_ = vertexArray_ = 0;
    capacity_ = 0;
}

void OverlayPass::Begin() {
    vertices_.clear();
    runs_.clear();
}

void OverlayPass::Add(const OverlayQuad& in) {
    // This also keeps the divisions by width and height in corner away from zero.
    if (in.rect.width <= 0 || in.rect.height <= 0 || in.color.a <= 0) return;
    // Declared out here because quad may point to it until the end of the function.
    OverlayQuad cut;
    const OverlayQuad* quad = &in;
    if (IsWholeImage(in)) {
        // Text images are mostly clear round the glyphs; a software rasteriser blends every pixel a
        // quad covers, so the quad shrinks to the visible texels, which keeps each pixel as it was.
        const ImageRect v = in.texture->VisibleBounds();
        if (v.width == 0) return;
        const float w = static_cast<float>(in.texture->Width()), h = static_cast<float>(in.texture->Height());
        if (v.width < in.texture->Width() || v.height < in.texture->Height()) {
            cut = in;
            // Image rows count from the top, but the rect and uv from the bottom. In a 100x40
            // texture, a visible block at (10, 5) of 60x20 leaves 40 - 25 = 15 rows below, so the
            // rect moves by (10, 15) and the uv becomes (0.1, 0.375, 0.6, 0.5).
            const int below = in.texture->Height() - (v.y + v.height);  // rows under the visible block
            cut.rect = {in.rect.x + static_cast<float>(v.x), in.rect.y + static_cast<float>(below),
                        static_cast<float>(v.width), static_cast<float>(v.height)};
            cut.uv = {static_cast<float>(v.x) / w, static_cast<float>(below) / h,
                      static_cast<float>(v.width) / w, static_cast<float>(v.height) / h};
            quad = &cut;
        }
    }
    const OverlayQuad& q = *quad;
    const float hw = q.rect.width * 0.5f, hh = q.rect.height * 0.5f;
    const float softness = std::max(q.softness, 0.0f);
    // An image may be stretched or show part of its texture and still skip the edge; only
    // whole-pixel bounds, no rotation and plain edges matter.
    const Kind kind = !q.texture ? Kind::Shape
                      : (q.cornerRadius <= 0 && softness == 0 && q.rotation == 0 && WholePixels(q.rect.x) &&
                         WholePixels(q.rect.y) && WholePixels(q.rect.width) && WholePixels(q.rect.height))
                          ? Kind::Image
                          : Kind::TexturedShape;
    // Grow the quad so the anti-aliased or blurred edge is not cut off; an image has no such edge.
    const float pad = kind == Kind::Image ? 0.0f : std::max(softness, 1.0f) * 0.5f + 1.0f;
    const Vector2 c = q.rect.Center();
    const float angle = q.rotation * Mathf::DEG2RAD;
    const float cs = std::cos(angle), sn = std::sin(angle);
    const uint8_t color[4] = {ToByte(q.color.r), ToByte(q.color.g), ToByte(q.color.b), ToByte(q.color.a)};

    // The padding pushes corners outside the rect, and the uv runs on at the same rate so the
    // rect's own edges keep their uv. At width 100 and softness 0 the pad is 1.5, so the left
    // corner has lx = -51.5 and lies 0.015 of the uv width before q.uv.x. Only the position is
    // rotated; lx and ly stay in the rect's own axes, where the distance function works.
    auto corner = [&](float sx, float sy) {
        float lx = sx * (hw + pad), ly = sy * (hh + pad);
        float u = q.uv.x + (lx / q.rect.width + 0.5f) * q.uv.width;
        float v = q.uv.y + (ly / q.rect.height + 0.5f) * q.uv.height;
        return Vertex{{c.x + lx * cs - ly * sn, c.y + lx * sn + ly * cs},
                      {u, v},
                      {color[0], color[1], color[2], color[3]},
                      {lx, ly},
                      {hw, hh, std::max(q.cornerRadius, 0.0f), softness}};
    };
    Vertex bl = corner(-1, -1), tl = corner(-1, 1), tr = corner(1, 1), br = corner(1, -1);
    // Only neighbours are merged, because blending depends on call order: textures A, B, A make
    // three runs.
    if (runs_.empty() || runs_.back().texture != q.texture || runs_.back().kind != kind)
        runs_.push_back({q.texture, kind, static_cast<GLint>(vertices_.size()), 0});
    vertices_.insert(vertices_.end(), {bl, tl, tr, bl, tr, br});
    runs_.back().count += 6;
}

void OverlayPass::Draw(int width, int height, uint32_t generation, RenderStats& stats) {
    if (!programs_[0].name || vertices_.empty()) return;
    // Uploads come before the drawing loop, which reads each texture's GL name.
    for (const Run& run : runs_)
        if (run.texture) UploadTexture(*run.texture, generation, stats, scratch_);

    glBindVertexArray(vertexArray_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    const size_t bytes = vertices_.size() * sizeof(Vertex);
    // Doubling leaves room to grow, so the size settles after a few frames. A quad takes 6
    // vertices of 44 bytes, so the 64 KiB minimum holds 248 quads; 300 quads need 79200 bytes and
    // get 158400.
    if (bytes > capacity_) capacity_ = std::max(bytes * 2, size_t{64 * 1024});
    // Fresh storage every frame: writing into storage the rasteriser may still read would wait for it.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity_), nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), vertices_.data());

    // Uniform values belong to a program, so each one needs its own copy of the viewport size.
    for (const Program& p : programs_) {
        glUseProgram(p.name);
        glUniform2f(p.viewport, static_cast<float>(width), static_cast<float>(height));
        if (p.texture >= 0) glUniform1i(p.texture, 0);
    }
    glActiveTexture(GL_TEXTURE0);
    // Without a depth test, later quads cover earlier ones, and without culling the winding does
    // not matter. These settings and the blending stay in place after the return, so whatever
    // draws next must set its own.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha has its own factors so that coverage builds up in the target: 0.5 over 0.5 gives 0.5 +
    // 0.5 * 0.5 = 0.75, where weighting the source by its alpha again would give 0.5.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    GLuint program = 0;
    for (const Run& run : runs_) {
        if (GLuint want = programs_[static_cast<int>(run.kind)].name; want != program) {
            glUseProgram(want);
            program = want;
        }
        if (run.texture) glBindTexture(GL_TEXTURE_2D, run.texture->Gpu().name);
        glDrawArrays(GL_TRIANGLES, run.first, run.count);
        ++stats.drawCalls;
    }
    stats.overlayQuads += static_cast<int>(vertices_.size() / 6);
    glBindVertexArray(0);
    // Emptying the batch also drops the runs' shared ownership of their textures, so a finished
    // frame does not keep them alive.
    Begin();
}

}  // namespace engine::render_internal
