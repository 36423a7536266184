// Stand-in for a skinned character mesh: a figure is built of parts (each a MeshRenderer), and each
// part shows one of this renderer's material slots. Swapping a slot's material recolours every part
// that uses it — how a figure takes its crowd's colour.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Reflection.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/render/Material.h"

namespace engine {

class SkinnedMeshRenderer : public Component {
public:
    std::vector<std::string> materials;    // slot names, content/materials/<name>.json
    std::vector<Ref<MeshRenderer>> parts;  // the figure's visible parts
    std::vector<int> partSlots;            // slot shown by each part (same order as parts)

    void Awake() override;

    // The slots' current materials (a copy of the list; the materials themselves are shared).
    std::vector<std::shared_ptr<Material>> GetSharedMaterials() const { return slots_; }
    // Replaces every slot; parts follow at once. A shorter list leaves the remaining slots alone.
    void SetSharedMaterials(const std::vector<std::shared_ptr<Material>>& list);
    int SlotCount() const { return static_cast<int>(slots_.size()); }

    static void Reflect(Reflector<SkinnedMeshRenderer>& r) {
        r.Field("materials", &SkinnedMeshRenderer::materials)
            .Field("parts", &SkinnedMeshRenderer::parts)
            .Field("partSlots", &SkinnedMeshRenderer::partSlots);
    }

private:
    void Apply();
    std::vector<std::shared_ptr<Material>> slots_;
};

}  // namespace engine
