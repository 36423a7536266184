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
    // Wiring.
    engine::Ref<engine::GameObject> skinObject;

    // Tunables: the colour materials and the slot they go into.
    std::vector<std::string> NEW_Matirial;  // material names, in ColorType order
    int Matirial_POS = 0;

    // State: the slots' materials at the last repaint, and the figure's animator.
    std::vector<std::string> mats;
    engine::Ref<FigureAnimator> anim;

    // Finds its animator.
    void Start() override;

    // The crowd took a paint point: repaints the figure in that colour (a ColorType value).
    void ColorManager(int colorID);
    // Puts colour ID's material into slot Matirial_POS; an unknown colour or slot changes nothing.
    void Set_Selected_Texture(int ID);
    // The crowd sets off: the figure walks at this run speed.
    void WalkAnim(float speed);
    // Sets the animator's idle speed.
    void IdleAnim(float speed);
    // Seats the figure, whatever Flag says.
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
