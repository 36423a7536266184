// World internals shared by its implementation files, and the hooks the scene objects call on it.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/core/World.h"

namespace engine {

// What GameObject, Component and Transform tell the world when they change.
class WorldHooks {
public:
    static void OnComponentAttached(World& w, Component& c) { w.OnComponentAttached(c); }
    static void OnParentChanged(World& w, GameObject& go) { w.OnParentChanged(go); }
    static void RefreshActive(World& w, GameObject& root) { w.RefreshActive(root); }
    static void OnEnabledChanged(World& w, Component& c) { w.OnEnabledChanged(c); }
};

struct World::RoutineState {
    std::uint64_t id = 0;
    Ref<Component> owner;
    Ref<GameObject> ownerObject;
    std::vector<Routine::Handle> stack;  // innermost routine last
    Routine::WaitKind waitKind = Routine::WaitKind::None;
    double waitTarget = 0;
    std::function<bool()> waitCondition;
    long long yieldFrame = 0;
    bool running = false;
    bool done = false;

    void DestroyFrames() {
        for (auto it = stack.rbegin(); it != stack.rend(); ++it)
            it->destroy();
        stack.clear();
        done = true;
    }
    ~RoutineState() { DestroyFrames(); }
};

}  // namespace engine
