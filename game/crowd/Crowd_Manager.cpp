/*
 * Recolours one figure and passes walk, idle and sit settings on to its animator. A colour number
 * is range-checked, then Set_Selected_Texture edits one entry in a list of the slots' material
 * names and updates the renderers that differ from it. The animation calls do nothing while anim
 * is unset, so they take effect once Start has found the animator.
 */
#include "game/crowd/Crowd_Manager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/graphics/MaterialLibrary.h"
#include "engine/graphics/MeshRenderer.h"

namespace trailtown {

using engine::Log;
using engine::MeshRenderer;

void Crowd_Manager::Start() {
    anim = GetComponent<FigureAnimator>();
}

void Crowd_Manager::ColorManager(int colorID) {
    // Five colours pass here, but NEW_Matirial may hold fewer, so Set_Selected_Texture still
    // checks the number against the real list.
    if (colorID >= 0 && colorID <= 4)
        Set_Selected_Texture(colorID);
    else
        Log::Info("ColorID not maching");
}

std::vector<std::string> Crowd_Manager::SlotMaterials() const {
    std::vector<std::string> out;
    if (skinObject)
        for (MeshRenderer* r : skinObject->GetComponentsInChildren<MeshRenderer>(true))
            out.push_back(r->material);
    return out;
}

void Crowd_Manager::Set_Selected_Texture(int ID) {
    std::vector<MeshRenderer*> slots;
    if (skinObject) slots = skinObject->GetComponentsInChildren<MeshRenderer>(true);
    // A slot the figure does not have is as wrong as a colour it has no material for.
    if (NEW_Matirial.empty() || ID < 0 || ID >= static_cast<int>(NEW_Matirial.size()) || Matirial_POS < 0 ||
        Matirial_POS >= static_cast<int>(slots.size())) {
        Log::Warning("Material position out of range or NEW_Material not set.");
        return;
    }
    // Read after the checks, so a refused call leaves mats as it was. SlotMaterials makes the same
    // child query as slots above, which is why index i means the same renderer in both.
    mats = SlotMaterials();
    mats[Matirial_POS] = NEW_Matirial[ID];
    for (std::size_t i = 0; i < slots.size(); ++i) {
        // With three slots and Matirial_POS 1, only slot 1 can differ; repainting in the colour
        // already shown looks up no material.
        if (slots[i]->material == mats[i]) continue;
        slots[i]->material = mats[i];
        slots[i]->SetSharedMaterial(engine::MaterialLibrary::Get(mats[i]));
    }
}

void Crowd_Manager::WalkAnim(float speed) {
    if (anim) anim->SetFloat("RunSpeed", speed);
}

void Crowd_Manager::IdleAnim(float speed) {
    if (anim) anim->SetFloat("IdleSpeed", speed);
}

void Crowd_Manager::SitAnimation(bool /*Flag*/) {
    if (anim) anim->SetBool("IsSitting", true);
}

}  // namespace trailtown
