// A paint point: holds the colour that crowds and trails passing over it compare with their own, and
// splashes its paint when a crowd of that colour takes it.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Reflection.h"
#include "engine/graphics/ParticleSystem.h"
#include "game/core/GameTypes.h"

namespace trailtown {

class colorPoint_Manager : public engine::Component {
public:
    ColorType colorType = ColorType::Blue;
    engine::Ref<engine::ParticleSystem> splash;

    // A crowd of its colour has passed: plays the splash.
    void Splash() {
        if (splash) splash->Play();
    }

    static void Reflect(engine::Reflector<colorPoint_Manager>& r) {
        r.Field("colorType", &colorPoint_Manager::colorType).Field("splash", &colorPoint_Manager::splash);
    }
};

}  // namespace trailtown
