// One person figure of a crowd: takes the material of a crowd colour and drives its animation.
// The figure's material slots are the renderers of skinObject and its children, in tree order.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Reflection.h"
#include "game/crowd/FigureAnimator.h"

namespace trailtown {

class Crowd_Manager : public engine::Component {
public:
    engine::Ref<engine::GameObject> skinObject;
    std::vector<std::string> mats;
    std::vector<std::string> NEW_Matirial;  // material names, in ColorType order
    int Matirial_POS = 0;
    engine::Ref<FigureAnimator> anim;

    void Start() override;

    void ColorManager(int colorID);
    void Set_Selected_Texture(int ID);
    void WalkAnim(float speed);
    void IdleAnim(float speed);
    void SitAnimation(bool Flag);

    // The material each slot shows now.
    std::vector<std::string> SlotMaterials() const;

    static void Reflect(engine::Reflector<Crowd_Manager>& r) {
        r.Field("skinObject", &Crowd_Manager::skinObject)
            .Field("NEW_Matirial", &Crowd_Manager::NEW_Matirial)
            .Field("Matirial_POS", &Crowd_Manager::Matirial_POS);
    }
};

}  // namespace trailtown
