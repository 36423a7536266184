/*
 * Ties geometry to its GPU buffers through version numbers: a change of data takes a new version,
 * and caches that remember an older one count as stale. Copies never share GPU handles, while
 * moves hand them over together with the version they were built from.
 */
#include "engine/render/Mesh.h"

#include <atomic>
#include <utility>

#include "engine/render/GpuQueue_internal.h"

namespace engine {
namespace {

// Versions are unique across meshes, so a mesh moved into another's place never looks uploaded.
uint64_t NextVersion() {
    // Counting starts at 1, so the 0 in a fresh boundsVersion_ or uploadedVersion never matches a
    // real version.
    static std::atomic<uint64_t> counter{1};
    return counter.fetch_add(1);
}

}  // namespace

Mesh::Mesh(MeshData data, MeshUsage usage) : data_(std::move(data)), usage_(usage), version_(NextVersion()) {}

Mesh::~Mesh() {
    ReleaseGpu();
}

Mesh::Mesh(const Mesh& other) : data_(other.data_), usage_(other.usage_), version_(NextVersion()) {}

// The target keeps its own GPU buffers; the new version marks their contents as out of date.
Mesh& Mesh::operator=(const Mesh& other) {
    if (this != &other) {
        data_ = other.data_;
        usage_ = other.usage_;
        version_ = NextVersion();
    }
    return *this;
}

Mesh::Mesh(Mesh&& other) noexcept
    : data_(std::move(other.data_)),
      usage_(other.usage_),
      version_(other.version_),
      bounds_(other.bounds_),
      boundsVersion_(other.boundsVersion_),
      gpu_(std::exchange(other.gpu_, GpuState{})) {
    // The source has lost its data, so it needs a version that its old bounds do not match.
    other.version_ = NextVersion();
}

Mesh& Mesh::operator=(Mesh&& other) noexcept {
    if (this != &other) {
        // The old handles must be queued before gpu_ is overwritten, or nothing would be left to
        // delete them by.
        ReleaseGpu();
        data_ = std::move(other.data_);
        usage_ = other.usage_;
        version_ = std::exchange(other.version_, NextVersion());
        bounds_ = other.bounds_;
        boundsVersion_ = other.boundsVersion_;
        gpu_ = std::exchange(other.gpu_, GpuState{});
    }
    return *this;
}

// The version changes before the caller writes. Call this again for each round of changes: writes
// through a kept reference, made after the bounds or buffers were refreshed, go unnoticed.
MeshData& Mesh::Edit() {
    version_ = NextVersion();
    return data_;
}

void Mesh::SetData(MeshData data) {
    data_ = std::move(data);
    version_ = NextVersion();
}

const MeshBounds& Mesh::LocalBounds() const {
    if (boundsVersion_ != version_) {
        bounds_ = data_.CalculateBounds();
        boundsVersion_ = version_;
    }
    return bounds_;
}

void Mesh::ReleaseGpu() {
    using render_internal::GpuKind;
    render_internal::QueueDelete(GpuKind::VertexArray, gpu_.vertexArray, gpu_.generation);
    render_internal::QueueDelete(GpuKind::Buffer, gpu_.vertexBuffer, gpu_.generation);
    render_internal::QueueDelete(GpuKind::Buffer, gpu_.indexBuffer, gpu_.generation);
    gpu_ = GpuState{};
}

}  // namespace engine
