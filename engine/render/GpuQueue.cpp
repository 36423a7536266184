/*
 * Holds GL names waiting for deletion in one process-wide queue behind a mutex. A device begins a
 * generation, takes the queued names while it lives and ends the generation when it closes; names
 * are accepted only for the current one.
 */
#include <mutex>

#include "engine/render/GpuQueue_internal.h"

namespace engine::render_internal {
namespace {

struct Queue {
    std::mutex mutex;
    std::vector<GpuHandle> handles;
    uint32_t nextGeneration = 1;
    uint32_t current = 0;
};

Queue& State() {
    static Queue* queue = new Queue();  // never destroyed: static meshes may die during teardown
    return *queue;
}

}  // namespace

void QueueDelete(GpuKind kind, unsigned name, uint32_t generation) {
    if (name == 0 || generation == 0) return;
    Queue& q = State();
    std::lock_guard lock(q.mutex);
    // Also drops every name while no device is open, since current is then 0 and the argument is
    // not.
    if (generation != q.current) return;
    q.handles.push_back({kind, name, generation});
}

std::vector<GpuHandle> TakeQueued(uint32_t generation) {
    Queue& q = State();
    std::lock_guard lock(q.mutex);
    std::vector<GpuHandle> out;
    for (const GpuHandle& h : q.handles)
        if (h.generation == generation) out.push_back(h);
    q.handles.clear();
    return out;
}

uint32_t BeginGeneration() {
    Queue& q = State();
    std::lock_guard lock(q.mutex);
    q.current = q.nextGeneration++;
    return q.current;
}

void EndGeneration(uint32_t generation) {
    Queue& q = State();
    std::lock_guard lock(q.mutex);
    // Compared first, so that ending an older generation does not switch off a newer one.
    if (q.current == generation) q.current = 0;
    std::erase_if(q.handles, [generation](const GpuHandle& h) { return h.generation == generation; });
}

uint32_t CurrentGeneration() {
    Queue& q = State();
    std::lock_guard lock(q.mutex);
    return q.current;
}

}  // namespace engine::render_internal
