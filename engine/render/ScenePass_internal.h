// The 3D pass: collects submissions, uploads what changed, sorts them and draws them with the lit
// shader. Submissions that share a mesh and render state are drawn as instances of one call: opaque
// ones are grouped by state (first seen first) and then ordered front to back within the group;
// background and transparent ones keep their order (submission, back to front), so only neighbours
// in that order are joined.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/render/GlUpload_internal.h"
#include "engine/render/Gl_internal.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/SceneShader_internal.h"

namespace engine::render_internal {

class ScenePass {
public:
    bool Init();
    void Release();
    void Begin() { draws_.clear(); }
    void Add(const Mesh& mesh, const Material& material, const Matrix4x4& model);
    size_t Count() const { return draws_.size(); }
    // Off: one draw call per submission, opaque ones simply front to back.
    void SetInstancing(bool on) { instancing_ = on; }
    void Draw(const Matrix4x4& view, const Matrix4x4& projection, const Lighting& lighting,
              uint32_t generation, RenderStats& stats);

private:
    struct SceneDraw {
        const Mesh* mesh;
        std::shared_ptr<Texture> texture;
        InstanceData instance;
        bool twoSided;
        SurfaceType surface;
        bool mirrored;  // the model matrix turns triangles over
        int sortOrder;
        Vector3 centre;  // of the mesh's bounds, in the world
        float depth;
        uint32_t state;  // the first submission drawn with the same mesh and state
    };
    // What the GL holds so far in a frame's passes, so that a draw changes only what differs.
    struct BoundState {
        const SceneShader* program = nullptr;
        GLuint texture = 0;
        int cull = -1, frontCw = -1;
        float twoSidedOf[4] = {-1, -1, -1, -1};  // per program
        size_t nextInstance = 0;                 // the first instance of the next call, in the stream
        size_t nextCall = 0;                     // of the frame's calls, from 0
    };
    // The vertex array of one call of the frame, by its place among the calls: it keeps what it was
    // last pointed at, so a frame whose calls repeat the last frame's needs no attribute calls (each
    // costs a WebGL validation in a browser; GL ES 3.0 has no base instance to avoid them).
    struct CallArray {
        GLuint name = 0;
        uint64_t buffers = 0;     // Mesh::GpuState::buffers of the mesh it draws
        size_t first = SIZE_MAX;  // its first instance in the stream; a new array's point nowhere
    };
    // Draw's phases, in order.
    void UploadResources(const Matrix4x4& view, uint32_t generation, RenderStats& stats);
    void AssignStates();
    void SortPasses();
    void UploadInstances();
    void SetFrameState(const Matrix4x4& view, const Matrix4x4& projection, const Lighting& lighting);
    void DrawPasses(RenderStats& stats);
    void DrawList(const std::vector<uint32_t>& list, BoundState& bound, RenderStats& stats);
    void BindCallArray(const Mesh::GpuState& gpu, BoundState& bound);

    // Index: 2 if textured, plus 1 if the mesh is faceted.
    SceneShader shaders_[4];
    GLuint instanceBuffer_ = 0;
    size_t instanceCapacity_ = 0;  // bytes
    std::vector<CallArray> callArrays_;
    bool instancing_ = true;
    std::vector<SceneDraw> draws_;
    std::vector<uint32_t> valid_;
    std::vector<uint32_t> background_;
    std::vector<uint32_t> opaque_;
    std::vector<uint32_t> transparent_;
    std::vector<InstanceData> instances_;
    std::vector<uint8_t> scratch_;
};

}  // namespace engine::render_internal
