// GL objects can only be deleted with their context current, but meshes and textures die anywhere:
// their destructors queue the handles here and the device deletes them at the next frame. Handles are
// tagged with the device generation so that a later device never deletes a name from an old context.
#pragma once

#include <cstdint>
#include <vector>

namespace engine::render_internal {

enum class GpuKind { Buffer, VertexArray, Texture };

struct GpuHandle {
    GpuKind kind;
    unsigned name;
    uint32_t generation;
};

void QueueDelete(GpuKind kind, unsigned name, uint32_t generation);
// Removes every queued handle; those of other generations are dropped (their context is gone).
std::vector<GpuHandle> TakeQueued(uint32_t generation);

// A new number for each device that gets a GL context; 0 means none.
uint32_t BeginGeneration();
void EndGeneration(uint32_t generation);
uint32_t CurrentGeneration();

}  // namespace engine::render_internal
