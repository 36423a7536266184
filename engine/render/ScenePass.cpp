#include <algorithm>
#include <cstring>
#include <tuple>

#include "engine/render/GlUpload_internal.h"
#include "engine/render/ScenePass_internal.h"

namespace engine::render_internal {
namespace {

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
    for (int i = 0; i < 4; ++i) {
        SceneShader& s = shaders_[i];
        if (!s.Init(i >= 2, i % 2 == 1)) return false;
        if (s.texture >= 0) {
            glUseProgram(s.program);
            glUniform1i(s.texture, 0);
        }
    }
    glUseProgram(0);
    glGenBuffers(1, &instanceBuffer_);
    return true;
}

void ScenePass::Release() {
    for (SceneShader& s : shaders_)
        s.Release();
    for (const CallArray& a : callArrays_)
        glDeleteVertexArrays(1, &a.name);
    callArrays_.clear();
    if (instanceBuffer_) glDeleteBuffers(1, &instanceBuffer_);
    instanceBuffer_ = 0;
    instanceCapacity_ = 0;
}

void ScenePass::Add(const Mesh& mesh, const Material& material, const Matrix4x4& model) {
    SceneDraw& d = draws_.emplace_back();
    d.mesh = &mesh;
    d.texture = material.mainTexture;
    InstanceData& in = d.instance;
    std::memcpy(in.model, model.Data(), sizeof in.model);
    float det = 0;
    NormalMatrix(model, in.normalMatrix, det);
    const Color c = material.color;
    in.color[0] = c.r;
    in.color[1] = c.g;
    in.color[2] = c.b;
    in.color[3] = c.a;
    in.textureST[0] = material.textureScale.x;
    in.textureST[1] = material.textureScale.y;
    in.textureST[2] = material.textureOffset.x;
    in.textureST[3] = material.textureOffset.y;
    in.lit = material.lit ? 1.0f : 0.0f;
    d.twoSided = material.twoSided;
    d.surface = material.surface;
    d.mirrored = det < 0;
    d.sortOrder = material.sortOrder;
    d.centre = model.MultiplyPoint3x4(mesh.LocalBounds().Center());
    d.depth = 0;
    d.state = static_cast<uint32_t>(draws_.size() - 1);
}

// Submissions that can share a draw call get the index of the first of them as their state.
void ScenePass::AssignStates() {
    if (!instancing_) return;  // each keeps its own index
    auto key = [this](uint32_t i) {
        const SceneDraw& d = draws_[i];
        return std::make_tuple(d.mesh, d.texture.get(), d.twoSided, d.mirrored, d.surface, d.sortOrder);
    };
    std::vector<uint32_t>& byKey = opaque_;  // scratch until the passes are sorted
    byKey = valid_;
    std::sort(byKey.begin(), byKey.end(), [&](uint32_t a, uint32_t b) {
        auto ka = key(a), kb = key(b);
        return ka != kb ? ka < kb : a < b;
    });
    for (size_t i = 0; i < byKey.size(); ++i) {
        const bool same = i > 0 && key(byKey[i]) == key(byKey[i - 1]);
        draws_[byKey[i]].state = same ? draws_[byKey[i - 1]].state : byKey[i];
    }
}

void ScenePass::Draw(const Matrix4x4& view, const Matrix4x4& projection, const Lighting& lighting,
                     uint32_t generation, RenderStats& stats) {
    if (!shaders_[0].program || draws_.empty()) return;
    UploadResources(view, generation, stats);
    AssignStates();
    SortPasses();
    UploadInstances();
    SetFrameState(view, projection, lighting);
    DrawPasses(stats);
    draws_.clear();  // drops texture references until the next frame
}

// Meshes and textures that changed go to the GPU; a submission whose mesh cannot is skipped.
void ScenePass::UploadResources(const Matrix4x4& view, uint32_t generation, RenderStats& stats) {
    valid_.clear();
    for (uint32_t i = 0; i < draws_.size(); ++i) {
        SceneDraw& d = draws_[i];
        if (!UploadMesh(*d.mesh, generation, stats, scratch_)) {
            ++stats.skipped;
            continue;
        }
        if (d.texture) UploadTexture(*d.texture, generation, stats, scratch_);
        d.depth = view.MultiplyPoint3x4(d.centre).z;  // distance along the camera's forward
        valid_.push_back(i);
    }
}

void ScenePass::SortPasses() {
    background_.clear();
    opaque_.clear();
    transparent_.clear();
    for (uint32_t i : valid_) {
        const SurfaceType s = draws_[i].surface;
        (s == SurfaceType::Transparent  ? transparent_
         : s == SurfaceType::Background ? background_
                                        : opaque_)
            .push_back(i);
    }
    // Background: in submission order, so that the later of two overlapping layers shows.
    std::stable_sort(background_.begin(), background_.end(),
                     [this](uint32_t a, uint32_t b) { return draws_[a].sortOrder < draws_[b].sortOrder; });
    // Opaque: by state, then front to back, so what is near fills first within each call (without
    // instancing, simply front to back).
    std::stable_sort(opaque_.begin(), opaque_.end(), [this](uint32_t a, uint32_t b) {
        const SceneDraw &x = draws_[a], &y = draws_[b];
        if (x.sortOrder != y.sortOrder) return x.sortOrder < y.sortOrder;
        if (instancing_ && x.state != y.state) return x.state < y.state;
        return x.depth < y.depth;
    });
    std::stable_sort(transparent_.begin(), transparent_.end(), [this](uint32_t a, uint32_t b) {
        const SceneDraw &x = draws_[a], &y = draws_[b];
        return x.sortOrder != y.sortOrder ? x.sortOrder < y.sortOrder : x.depth > y.depth;
    });
}

// Every instance of the frame goes into one stream, in drawing order.
void ScenePass::UploadInstances() {
    instances_.clear();
    for (const auto* list : {&background_, &opaque_, &transparent_})
        for (uint32_t i : *list)
            instances_.push_back(draws_[i].instance);
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    const size_t bytes = instances_.size() * sizeof(InstanceData);
    // New storage each frame: the rasteriser may still read last frame's instances.
    instanceCapacity_ = std::max(instanceCapacity_, bytes);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceCapacity_), nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), instances_.data());
}

// The camera and the light for every program, and the depth and culling state all passes share.
void ScenePass::SetFrameState(const Matrix4x4& view, const Matrix4x4& projection, const Lighting& lighting) {
    const Matrix4x4 viewProjection = projection * view;
    const Vector3 toLight = (-lighting.direction).Normalized();
    for (const SceneShader& s : shaders_) {
        glUseProgram(s.program);
        glUniformMatrix4fv(s.viewProjection, 1, GL_FALSE, viewProjection.Data());
        glUniform3f(s.toLight, toLight.x, toLight.y, toLight.z);
        glUniform3f(s.lightColor, lighting.color.r * lighting.intensity,
                    lighting.color.g * lighting.intensity, lighting.color.b * lighting.intensity);
        glUniform3f(s.ambient, lighting.ambient.r, lighting.ambient.g, lighting.ambient.b);
    }
    glActiveTexture(GL_TEXTURE0);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glCullFace(GL_BACK);
}

void ScenePass::DrawPasses(RenderStats& stats) {
    BoundState bound;
    glDisable(GL_BLEND);
    if (!background_.empty()) {
        glDisable(GL_DEPTH_TEST);
        glDepthMask(GL_FALSE);
        DrawList(background_, bound, stats);
        glEnable(GL_DEPTH_TEST);
    }
    glDepthMask(GL_TRUE);
    DrawList(opaque_, bound, stats);

    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    DrawList(transparent_, bound, stats);
    glDepthMask(GL_TRUE);
    glBindVertexArray(0);
}

// Expects the instance buffer on GL_ARRAY_BUFFER, and leaves it there.
void ScenePass::BindCallArray(const Mesh::GpuState& gpu, BoundState& bound) {
    if (bound.nextCall == callArrays_.size()) {
        CallArray& made = callArrays_.emplace_back();
        glGenVertexArrays(1, &made.name);
        glBindVertexArray(made.name);
        EnableAttributes();
    } else {
        glBindVertexArray(callArrays_[bound.nextCall].name);
    }
    CallArray& a = callArrays_[bound.nextCall++];
    if (a.buffers != gpu.buffers) {
        glBindBuffer(GL_ARRAY_BUFFER, gpu.vertexBuffer);
        PointMeshAttributes();
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indexBuffer);
        glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
        a.buffers = gpu.buffers;
    }
    if (a.first != bound.nextInstance) {
        PointInstanceAttributes(bound.nextInstance);
        a.first = bound.nextInstance;
    }
}

// One call per run of neighbours that share a state; redundant state changes are skipped: runs mostly
// share programs, meshes and textures.
void ScenePass::DrawList(const std::vector<uint32_t>& list, BoundState& bound, RenderStats& stats) {
    for (size_t run = 0; run < list.size();) {
        const SceneDraw& d = draws_[list[run]];
        size_t end = run + 1;
        while (end < list.size() && draws_[list[end]].state == d.state)
            ++end;
        const auto count = static_cast<GLsizei>(end - run);

        const Mesh::GpuState& gpu = d.mesh->Gpu();
        const int variant = (d.texture ? 2 : 0) + (gpu.faceted ? 1 : 0);
        if (&shaders_[variant] != bound.program) {
            bound.program = &shaders_[variant];
            glUseProgram(bound.program->program);
        }
        float& twoSided = bound.twoSidedOf[variant];
        if (float t = d.twoSided ? 1.0f : 0.0f; t != twoSided) {
            glUniform1f(bound.program->twoSided, t);
            twoSided = t;
        }
        if (int w = d.twoSided ? 0 : 1; w != bound.cull) {
            w ? glEnable(GL_CULL_FACE) : glDisable(GL_CULL_FACE);
            bound.cull = w;
        }
        // A mirroring model matrix turns clockwise triangles anticlockwise on screen.
        if (int w = d.mirrored ? 0 : 1; w != bound.frontCw) {
            glFrontFace(w ? GL_CW : GL_CCW);
            bound.frontCw = w;
        }
        BindCallArray(gpu, bound);
        if (d.texture) {
            if (GLuint tex = d.texture->Gpu().name; tex != bound.texture) {
                glBindTexture(GL_TEXTURE_2D, tex);
                bound.texture = tex;
            }
        }
        glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(gpu.indexCount), GL_UNSIGNED_INT, nullptr,
                                count);
        ++stats.drawCalls;
        stats.instances += count;
        stats.triangles += static_cast<int>(gpu.indexCount / 3) * count;
        bound.nextInstance += end - run;
        run = end;
    }
}

}  // namespace engine::render_internal
