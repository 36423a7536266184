#include <algorithm>

#include "engine/render/GlProgram_internal.h"
#include "engine/render/GlUpload_internal.h"
#include "engine/render/ScenePass_internal.h"

namespace engine::render_internal {
namespace {

// Lighting runs per vertex: llvmpipe is fill-bound and the look is flat-shaded anyway.
const char* VERTEX_SHADER = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
uniform mat4 uViewProjection;
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform vec4 uColor;
uniform vec4 uTextureST;
uniform vec3 uToLight;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform float uLit;
uniform float uTwoSided;
out vec2 vUv;
out vec4 vColor;
out vec3 vLight;
void main() {
    gl_Position = uViewProjection * (uModel * vec4(aPosition, 1.0));
    vUv = aUv * uTextureST.xy + uTextureST.zw;
    vColor = aColor * uColor;
    vec3 n = normalize(uNormalMatrix * aNormal);
    float d = dot(n, uToLight);
    d = uTwoSided > 0.5 ? abs(d) : max(d, 0.0);
    vLight = mix(vec3(1.0), uAmbient + uLightColor * d, uLit);
}
)";

const char* FRAGMENT_SHADER = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
in vec3 vLight;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
    vec4 c = texture(uTexture, vUv) * vColor;
    fragColor = vec4(c.rgb * vLight, c.a);
}
)";

// Inverse transpose of the upper 3x3 up to a positive factor (the shader normalises): the cofactor
// matrix, with the determinant's sign so mirrored objects keep outward normals.
void NormalMatrix(const Matrix4x4& m, float out[9], float& determinant) {
    Vector3 a{m.m[0][0], m.m[0][1], m.m[0][2]};
    Vector3 b{m.m[1][0], m.m[1][1], m.m[1][2]};
    Vector3 c{m.m[2][0], m.m[2][1], m.m[2][2]};
    Vector3 bc = Vector3::Cross(b, c), ca = Vector3::Cross(c, a), ab = Vector3::Cross(a, b);
    determinant = Vector3::Dot(a, bc);
    float s = determinant < 0 ? -1.0f : 1.0f;
    const Vector3 cols[3] = {bc * s, ca * s, ab * s};
    for (int i = 0; i < 3; ++i) {
        out[i * 3 + 0] = cols[i].x;
        out[i * 3 + 1] = cols[i].y;
        out[i * 3 + 2] = cols[i].z;
    }
}

}  // namespace

bool ScenePass::Init() {
    program_ = CompileProgram("scene", VERTEX_SHADER, FRAGMENT_SHADER);
    if (!program_) return false;
    auto loc = [this](const char* name) { return glGetUniformLocation(program_, name); };
    u_ = {loc("uViewProjection"), loc("uModel"),      loc("uNormalMatrix"), loc("uColor"), loc("uTextureST"),
          loc("uToLight"),        loc("uLightColor"), loc("uAmbient"),      loc("uLit"),   loc("uTwoSided"),
          loc("uTexture")};
    return true;
}

void ScenePass::Release() {
    if (program_) glDeleteProgram(program_);
    program_ = 0;
}

void ScenePass::Add(const Mesh& mesh, const Material& material, const Matrix4x4& model) {
    draws_.push_back({&mesh,
                      model,
                      material.color,
                      material.mainTexture,
                      {material.textureScale.x, material.textureScale.y, material.textureOffset.x,
                       material.textureOffset.y},
                      material.lit,
                      material.twoSided,
                      material.surface == SurfaceType::Transparent,
                      material.sortOrder,
                      0.0f});
}

void ScenePass::Draw(const Matrix4x4& view, const Matrix4x4& projection, const Lighting& lighting,
                     uint32_t generation, GLuint whiteTexture, RenderStats& stats) {
    if (!program_ || draws_.empty()) return;

    opaque_.clear();
    transparent_.clear();
    for (uint32_t i = 0; i < draws_.size(); ++i) {
        SceneDraw& d = draws_[i];
        if (!UploadMesh(*d.mesh, generation, stats, scratch_)) {
            ++stats.skipped;
            continue;
        }
        if (d.texture) UploadTexture(*d.texture, generation, stats, scratch_);
        Vector3 centre = d.model.MultiplyPoint3x4(d.mesh->LocalBounds().Center());
        d.depth = view.MultiplyPoint3x4(centre).z;  // distance along the camera's forward
        (d.transparent ? transparent_ : opaque_).push_back(i);
    }
    std::stable_sort(opaque_.begin(), opaque_.end(), [this](uint32_t a, uint32_t b) {
        const SceneDraw &x = draws_[a], &y = draws_[b];
        return x.sortOrder != y.sortOrder ? x.sortOrder < y.sortOrder : x.depth < y.depth;
    });
    std::stable_sort(transparent_.begin(), transparent_.end(), [this](uint32_t a, uint32_t b) {
        const SceneDraw &x = draws_[a], &y = draws_[b];
        return x.sortOrder != y.sortOrder ? x.sortOrder < y.sortOrder : x.depth > y.depth;
    });

    glUseProgram(program_);
    Matrix4x4 viewProjection = projection * view;
    glUniformMatrix4fv(u_.viewProjection, 1, GL_FALSE, viewProjection.Data());
    Vector3 toLight = (-lighting.direction).Normalized();
    glUniform3f(u_.toLight, toLight.x, toLight.y, toLight.z);
    glUniform3f(u_.lightColor, lighting.color.r * lighting.intensity, lighting.color.g * lighting.intensity,
                lighting.color.b * lighting.intensity);
    glUniform3f(u_.ambient, lighting.ambient.r, lighting.ambient.g, lighting.ambient.b);
    glUniform1i(u_.texture, 0);
    glActiveTexture(GL_TEXTURE0);

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glCullFace(GL_BACK);

    // Redundant state changes are skipped: a few hundred draws mostly share meshes and textures.
    GLuint boundArray = 0, boundTexture = 0;
    int cull = -1, frontCw = -1, lit = -1, twoSided = -1;
    auto drawList = [&](const std::vector<uint32_t>& list) {
        for (uint32_t i : list) {
            const SceneDraw& d = draws_[i];
            const Mesh::GpuState& gpu = d.mesh->Gpu();
            float normal[9], det = 0;
            NormalMatrix(d.model, normal, det);
            if (int want = d.twoSided ? 0 : 1; want != cull) {
                want ? glEnable(GL_CULL_FACE) : glDisable(GL_CULL_FACE);
                cull = want;
            }
            // A mirroring model matrix turns clockwise triangles anticlockwise on screen.
            if (int want = det >= 0 ? 1 : 0; want != frontCw) {
                glFrontFace(want ? GL_CW : GL_CCW);
                frontCw = want;
            }
            if (gpu.vertexArray != boundArray) {
                glBindVertexArray(gpu.vertexArray);
                boundArray = gpu.vertexArray;
            }
            GLuint tex = d.texture ? d.texture->Gpu().name : whiteTexture;
            if (tex != boundTexture) {
                glBindTexture(GL_TEXTURE_2D, tex);
                boundTexture = tex;
            }
            if (int want = d.lit ? 1 : 0; want != lit) {
                glUniform1f(u_.lit, static_cast<float>(want));
                lit = want;
            }
            if (int want = d.twoSided ? 1 : 0; want != twoSided) {
                glUniform1f(u_.twoSided, static_cast<float>(want));
                twoSided = want;
            }
            glUniformMatrix4fv(u_.model, 1, GL_FALSE, d.model.Data());
            glUniformMatrix3fv(u_.normalMatrix, 1, GL_FALSE, normal);
            glUniform4f(u_.color, d.color.r, d.color.g, d.color.b, d.color.a);
            glUniform4fv(u_.textureST, 1, d.textureST);
            glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(gpu.indexCount), GL_UNSIGNED_INT, nullptr);
            ++stats.drawCalls;
            stats.triangles += static_cast<int>(gpu.indexCount / 3);
        }
    };

    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    drawList(opaque_);

    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    drawList(transparent_);
    glDepthMask(GL_TRUE);
    glBindVertexArray(0);
    draws_.clear();  // drops texture references until the next frame
}

}  // namespace engine::render_internal
