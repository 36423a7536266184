// A paint point: holds the colour that crowds and trails passing over it compare with their own.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Reflection.h"
#include "game/core/GameTypes.h"

namespace trailtown {

class colorPoint_Manager : public engine::Component {
public:
    ColorType colorType = ColorType::Blue;

    static void Reflect(engine::Reflector<colorPoint_Manager>& r) {
        r.Field("colorType", &colorPoint_Manager::colorType);
    }
};

}  // namespace trailtown
