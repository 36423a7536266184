#include <algorithm>
#include <cmath>
#include <cstddef>

#include "engine/math/Mathf.h"
#include "engine/render/GlProgram_internal.h"
#include "engine/render/GlUpload_internal.h"
#include "engine/render/OverlayPass_internal.h"
#include "engine/render/Renderer.h"

namespace engine::render_internal {
namespace {

const char* VERTEX_SHADER = R"(#version 330 core
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aLocal;
layout(location = 4) in vec4 aShape;
uniform vec2 uViewport;
out vec2 vUv;
out vec4 vColor;
out vec2 vLocal;
out vec4 vShape;
void main() {
    gl_Position = vec4(aPosition / uViewport * 2.0 - 1.0, 0.0, 1.0);
    vUv = aUv;
    vColor = aColor;
    vLocal = aLocal;
    vShape = aShape;
}
)";

const char* FRAGMENT_SHADER = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
in vec2 vLocal;
in vec4 vShape;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
    float r = min(vShape.z, min(vShape.x, vShape.y));
    vec2 q = abs(vLocal) - vShape.xy + r;
    float d = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r;
    float coverage = clamp(0.5 - d / max(vShape.w, 1.0), 0.0, 1.0);
    vec4 c = texture(uTexture, vUv) * vColor;
    fragColor = vec4(c.rgb, c.a * coverage);
}
)";

uint8_t ToByte(float v) {
    return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

}  // namespace

bool OverlayPass::Init() {
    program_ = CompileProgram("overlay", VERTEX_SHADER, FRAGMENT_SHADER);
    if (!program_) return false;
    viewportLocation_ = glGetUniformLocation(program_, "uViewport");
    textureLocation_ = glGetUniformLocation(program_, "uTexture");
    glGenVertexArrays(1, &vertexArray_);
    glGenBuffers(1, &vertexBuffer_);
    glBindVertexArray(vertexArray_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    const GLsizei stride = sizeof(Vertex);
    auto attrib = [stride](GLuint index, GLint size, GLenum type, GLboolean normalise, size_t offset) {
        glEnableVertexAttribArray(index);
        glVertexAttribPointer(index, size, type, normalise, stride, reinterpret_cast<void*>(offset));
    };
    attrib(0, 2, GL_FLOAT, GL_FALSE, offsetof(Vertex, position));
    attrib(1, 2, GL_FLOAT, GL_FALSE, offsetof(Vertex, uv));
    attrib(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, offsetof(Vertex, color));
    attrib(3, 2, GL_FLOAT, GL_FALSE, offsetof(Vertex, local));
    attrib(4, 4, GL_FLOAT, GL_FALSE, offsetof(Vertex, shape));
    glBindVertexArray(0);
    return true;
}

void OverlayPass::Release() {
    if (vertexBuffer_) glDeleteBuffers(1, &vertexBuffer_);
    if (vertexArray_) glDeleteVertexArrays(1, &vertexArray_);
    if (program_) glDeleteProgram(program_);
    vertexBuffer_ = vertexArray_ = program_ = 0;
    capacity_ = 0;
}

void OverlayPass::Begin() {
    vertices_.clear();
    runs_.clear();
}

void OverlayPass::Add(const OverlayQuad& q) {
    if (q.rect.width <= 0 || q.rect.height <= 0 || q.color.a <= 0) return;
    const float hw = q.rect.width * 0.5f, hh = q.rect.height * 0.5f;
    const float softness = std::max(q.softness, 0.0f);
    // Grow the quad so the anti-aliased or blurred edge is not cut off.
    const float pad = std::max(softness, 1.0f) * 0.5f + 1.0f;
    const Vector2 c = q.rect.Center();
    const float angle = q.rotation * Mathf::DEG2RAD;
    const float cs = std::cos(angle), sn = std::sin(angle);
    const uint8_t color[4] = {ToByte(q.color.r), ToByte(q.color.g), ToByte(q.color.b), ToByte(q.color.a)};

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
    if (runs_.empty() || runs_.back().texture != q.texture)
        runs_.push_back({q.texture, static_cast<GLint>(vertices_.size()), 0});
    vertices_.insert(vertices_.end(), {bl, tl, tr, bl, tr, br});
    runs_.back().count += 6;
}

void OverlayPass::Draw(int width, int height, uint32_t generation, GLuint whiteTexture, RenderStats& stats) {
    if (!program_ || vertices_.empty()) return;
    for (const Run& run : runs_)
        if (run.texture) UploadTexture(*run.texture, generation, stats, scratch_);

    glBindVertexArray(vertexArray_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    const size_t bytes = vertices_.size() * sizeof(Vertex);
    if (bytes > capacity_) {
        capacity_ = std::max(bytes * 2, size_t{64 * 1024});
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity_), nullptr, GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), vertices_.data());

    glUseProgram(program_);
    glUniform2f(viewportLocation_, static_cast<float>(width), static_cast<float>(height));
    glUniform1i(textureLocation_, 0);
    glActiveTexture(GL_TEXTURE0);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    for (const Run& run : runs_) {
        glBindTexture(GL_TEXTURE_2D, run.texture ? run.texture->Gpu().name : whiteTexture);
        glDrawArrays(GL_TRIANGLES, run.first, run.count);
        ++stats.drawCalls;
    }
    stats.overlayQuads += static_cast<int>(vertices_.size() / 6);
    glBindVertexArray(0);
    Begin();
}

}  // namespace engine::render_internal
