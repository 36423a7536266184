/*
 * Connects a component to its object and the running world. Enabling and coroutines go to World,
 * while searches go to the GameObject's component list and tree walk.
 */
#include "engine/core/Component.h"

#include "engine/core/Assert.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/core/WorldInternal.h"

namespace engine {

Component::~Component() = default;

void Component::SetEnabled(bool enabled) {
    TRAILTOWN_ASSERT(Object::Exists(this),
                     "SetEnabled on a destroyed component (a raw pointer kept past its destroy)");
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // On an object that is not live only the flag changes, and no hook is triggered.
    if (gameObject && gameObject->IsLive())
        if (World* w = World::Current()) WorldHooks::OnEnabledChanged(*w, *this);
}

bool Component::IsActiveAndEnabled() const {
    // Reports the state already delivered through OnEnable, not enabled_ combined with the
    // object's activity.
    return enabledActive_;
}

const std::vector<std::unique_ptr<Component>>& Component::Siblings() const {
    return gameObject->Components();
}

void Component::VisitInChildren(bool includeInactive, Visit visit, void* context) const {
    gameObject->VisitTree(includeInactive, [&](const GameObject& go) {
        // A false from the visitor leaves both this loop and the whole tree walk, so
        // GetComponentInChildren stops at its first match.
        for (const auto& c : go.Components())
            if (!visit(*c, context)) return false;
        return true;
    });
}

bool Component::CompareTag(std::string_view tag) const {
    return gameObject && gameObject->CompareTag(tag);
}

RoutineHandle Component::StartCoroutine(Routine routine) {
    TRAILTOWN_ASSERT(Object::Exists(this),
                     "StartCoroutine on a destroyed component (a raw pointer kept past its destroy)");
    World* w = World::Current();
    // Without a world or an owning object the routine is not started and the caller gets an empty
    // handle.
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
