// Keeps the texture of its object's own material scrolling with game time (parkings, finish strips).
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Reflection.h"
#include "engine/render/Material.h"

namespace trailtown {

class TargetPoint : public engine::Component {
public:
    // Tunables: texture offset per second of game time.
    engine::Vector2 scrollSpeed{0.15f, 0};

    // State: the renderer's own material (none: nothing scrolls).
    engine::Material* mat = nullptr;

    // Takes its renderer's own material.
    void Start() override;
    // Sets the offset from the game time.
    void Update() override;

    static void Reflect(engine::Reflector<TargetPoint>& r) {
        r.Field("scrollSpeed", &TargetPoint::scrollSpeed);
    }
};

}  // namespace trailtown
