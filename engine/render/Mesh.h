// A mesh the renderer can draw: MeshData plus the GPU buffers built from it. The renderer uploads on
// first draw and after each change, reusing the buffers when the new data fits (dynamic meshes keep
// spare room so a growing trail ribbon rarely reallocates). Held by shared_ptr where shared.
#pragma once

#include <cstdint>

#include "engine/render/MeshData.h"

namespace engine {

enum class MeshUsage { Static, Dynamic };

class Mesh {
public:
    explicit Mesh(MeshData data = {}, MeshUsage usage = MeshUsage::Static);
    ~Mesh();
    // A copy has the same data and buffers of its own.
    Mesh(const Mesh& other);
    Mesh& operator=(const Mesh& other);
    Mesh(Mesh&& other) noexcept;
    Mesh& operator=(Mesh&& other) noexcept;

    const MeshData& Data() const { return data_; }
    // Gives the data to change in place (its arrays keep their capacity); the next draw re-uploads.
    MeshData& Edit();
    void SetData(MeshData data);
    MeshUsage Usage() const { return usage_; }
    // Changes on every Edit/SetData.
    uint64_t Version() const { return version_; }
    // Of the current data, computed once per version.
    const MeshBounds& LocalBounds() const;

    // GPU objects, managed by the renderer (zero until the first draw; never set in headless mode).
    struct GpuState {
        unsigned vertexArray = 0;
        unsigned vertexBuffer = 0;
        unsigned indexBuffer = 0;
        uint64_t buffers = 0;       // names the two buffers for good: GL hands deleted names out again
        size_t vertexCapacity = 0;  // bytes
        size_t indexCapacity = 0;   // bytes
        uint64_t uploadedVersion = 0;
        uint32_t generation = 0;  // device the handles belong to
        uint32_t indexCount = 0;
        bool valid = false;    // false after an upload refused bad data
        bool faceted = false;  // the three corners of every triangle share normal and colour
    };
    GpuState& Gpu() const { return gpu_; }

private:
    void ReleaseGpu();

    MeshData data_;
    MeshUsage usage_;
    uint64_t version_;
    mutable MeshBounds bounds_;
    mutable uint64_t boundsVersion_ = 0;
    mutable GpuState gpu_;
};

}  // namespace engine
