/*
 * Scrolls a texture: Start keeps a pointer to the renderer's material, and Update does nothing
 * without one.
 */
#include "game/board/TargetPoint.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/graphics/MeshRenderer.h"

namespace trailtown {

void TargetPoint::Start() {
    auto* renderer = GetComponent<engine::MeshRenderer>();
    if (!renderer) {
        engine::Log::Warning("TargetPoint on '" + gameObject->name + "' has no renderer to scroll");
        return;
    }
    mat = &renderer->GetMaterial();
}

void TargetPoint::Update() {
    if (!mat) return;
    float t = engine::Time::GetTime();
    // Derived from total time, not accumulated: at 0.15 per second, 10 seconds give 1.5.
    mat->textureOffset = {t * scrollSpeed.x, t * scrollSpeed.y};
}

}  // namespace trailtown
