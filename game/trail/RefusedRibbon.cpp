/*
 * Puts a short-lived red copy of a ribbon into the world, which fades and removes itself. Show
 * builds the object and hands the component its renderer; from then on Update alone drives the
 * fade through the elapsed time.
 */
#include "game/trail/RefusedRibbon.h"

#include <algorithm>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/graphics/MeshFilter.h"
#include "engine/graphics/MeshRenderer.h"

namespace trailtown {

RefusedRibbon* RefusedRibbon::Show(const engine::Transform& at, std::shared_ptr<engine::Mesh> ribbon,
                                   const engine::Material* look) {
    engine::World* world = engine::World::Current();
    if (!world || !ribbon || ribbon->Data().VertexCount() == 0) return nullptr;
    engine::GameObject* go = world->CreateObject("RefusedRibbon");
    go->transform->SetPosition(at.GetPosition());
    go->transform->SetRotation(at.GetRotation());
    // The new object gets no parent here, so the source's world scale serves as its local scale.
    go->transform->SetLocalScale(at.GetLossyScale());
    go->AddComponent<engine::MeshFilter>()->sharedMesh = std::move(ribbon);
    auto* renderer = go->AddComponent<engine::MeshRenderer>();
    // Update rewrites this material's alpha every frame, so it must not be shared with the trail.
    auto material = std::make_shared<engine::Material>(look ? *look : engine::Material{});
    material->color = FLASH_COLOR;
    material->lit = false;
    // Needed for the falling alpha to show as a fade.
    material->surface = engine::SurfaceType::Transparent;
    renderer->SetSharedMaterial(std::move(material));
    auto* flash = go->AddComponent<RefusedRibbon>();
    flash->renderer_ = renderer;
    return flash;
}

void RefusedRibbon::Update() {
    elapsed_ += engine::Time::UnscaledDeltaTime();
    if (renderer_ && renderer_->sharedMaterial)
        renderer_->sharedMaterial->color.a = FLASH_COLOR.a * Strength();
    if (elapsed_ >= FADE_SECONDS) engine::Destroy(gameObject);
}

float RefusedRibbon::Strength() const {
    // After 0.1 of the 0.3 seconds this gives about 0.67; a long frame that overshoots to 0.45
    // would give -0.5 and is clamped to 0.
    return std::clamp(1.0f - elapsed_ / FADE_SECONDS, 0.0f, 1.0f);
}

const engine::Material* RefusedRibbon::Look() const {
    return renderer_ ? renderer_->sharedMaterial.get() : nullptr;
}

}  // namespace trailtown
