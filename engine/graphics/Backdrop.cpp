/*
 * Registers the component with the current RenderSystem while it is enabled and works out the
 * single colour it stands for; without a RenderSystem, enabling and disabling do nothing.
 */
#include "engine/graphics/Backdrop.h"

#include <algorithm>

#include "engine/graphics/MaterialLibrary.h"
#include "engine/graphics/RenderSystem.h"

namespace engine {

void Backdrop::Awake() {
    material_ = MaterialLibrary::Get(material);
}

void Backdrop::OnEnable() {
    if (auto* s = RenderSystem::Current()) s->AddBackdrop(this);
}

void Backdrop::OnDisable() {
    if (auto* s = RenderSystem::Current()) s->RemoveBackdrop(this);
}

// The scene shader's sum for a white vertex with the normal (0, 1, 0).
Color Backdrop::Shade(const Lighting& lighting) const {
    const Color c = material_ ? material_->color : Color::White();
    if (material_ && !material_->lit) return {c.r, c.g, c.b, 1};
    // The y of the direction towards the light is its cosine with straight up: 1 for light falling
    // straight down, 0 once it comes from the horizon or below.
    const float d = std::max((-lighting.direction).Normalized().y, 0.0f);
    auto channel = [&](float albedo, float ambient, float light) {
        return std::clamp(albedo * (ambient + light * lighting.intensity * d), 0.0f, 1.0f);
    };
    return {channel(c.r, lighting.ambient.r, lighting.color.r),
            channel(c.g, lighting.ambient.g, lighting.color.g),
            channel(c.b, lighting.ambient.b, lighting.color.b), 1};
}

}  // namespace engine
