#include "engine/core/Component.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

Component::~Component() = default;

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    if (gameObject && gameObject->IsLive())
        if (World* w = World::Current()) w->OnEnabledChanged(*this);
}

bool Component::IsActiveAndEnabled() const {
    return enabledActive_;
}

bool Component::CompareTag(std::string_view tag) const {
    return gameObject && gameObject->CompareTag(tag);
}

RoutineHandle Component::StartCoroutine(Routine routine) {
    World* w = World::Current();
    if (!w || !gameObject) return {};
    return w->StartRoutine(*this, std::move(routine));
}

void Component::StopCoroutine(RoutineHandle handle) {
    if (World* w = World::Current()) w->StopRoutine(handle);
}

void Component::StopAllCoroutines() {
    if (World* w = World::Current()) w->StopRoutinesOf(*this);
}

}  // namespace engine
