/*
 * Keeps a list of material slots and hands each part the material of its slot. Awake fills the
 * slots by name, SetSharedMaterials replaces them, and both end in Apply, which pushes the result
 * to the parts.
 */
#include "engine/graphics/SkinnedMeshRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/graphics/MaterialLibrary.h"

namespace engine {

void SkinnedMeshRenderer::Awake() {
    slots_.clear();
    for (const std::string& name : materials)
        slots_.push_back(MaterialLibrary::Get(name));
    // A mismatch is only logged; Apply then covers the pairs that both lists have.
    if (partSlots.size() != parts.size())
        Log::Error("SkinnedMeshRenderer on '" + gameObject->name + "': " + std::to_string(parts.size()) +
                   " parts but " + std::to_string(partSlots.size()) + " part slots");
    Apply();
}

void SkinnedMeshRenderer::SetSharedMaterials(const std::vector<std::shared_ptr<Material>>& list) {
    // Null entries keep their slot's material, and entries beyond the slots are ignored.
    for (size_t i = 0; i < list.size() && i < slots_.size(); ++i)
        if (list[i]) slots_[i] = list[i];
    Apply();
}

void SkinnedMeshRenderer::Apply() {
    for (size_t i = 0; i < parts.size() && i < partSlots.size(); ++i) {
        MeshRenderer* part = parts[i].Get();
        int slot = partSlots[i];
        // Empty parts and slot numbers out of range are skipped, so those parts keep the material
        // they have.
        if (part && slot >= 0 && slot < static_cast<int>(slots_.size()))
            part->SetSharedMaterial(slots_[slot]);
    }
}

}  // namespace engine
