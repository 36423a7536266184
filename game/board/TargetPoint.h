// Keeps the texture of its object's own material scrolling with game time (parkings, finish strips).
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Reflection.h"
#include "engine/render/Material.h"

namespace trailtown {

class TargetPoint : public engine::Component {
public:
    engine::Vector2 scrollSpeed{0.15f, 0};
    engine::Material* mat = nullptr;

    void Start() override;
    void Update() override;

    static void Reflect(engine::Reflector<TargetPoint>& r) {
        r.Field("scrollSpeed", &TargetPoint::scrollSpeed);
    }
};

}  // namespace trailtown
