// Component: behaviour attached to a GameObject, with the engine's lifecycle hooks.
//
// Hook order (see World): Awake when the object first becomes active (also for a disabled component),
// OnEnable each time it becomes enabled-and-active, Start once before its first Update (next frame),
// Update / LateUpdate / FixedUpdate while enabled and active, OnDisable when it stops being so,
// OnDestroy when it is really destroyed (end of frame), only if Awake ran.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {

class GameObject;
class Transform;
class Collider;
struct Collision;

class Component : public Object {
public:
    ~Component() override;

    GameObject* gameObject = nullptr;
    Transform* transform = nullptr;

    bool IsEnabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const;
    bool CompareTag(std::string_view tag) const;

    // Shorthands for gameObject's.
    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;

    // Runs the routine now up to its first wait; it then resumes each frame after Update.
    // Stopped when this component's object is deactivated or destroyed (not when only disabled).
    RoutineHandle StartCoroutine(Routine routine);
    void StopCoroutine(RoutineHandle handle);
    void StopAllCoroutines();

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void FixedUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnTriggerExit(Collider&) {}
    virtual void OnCollisionEnter(Collision&) {}
    virtual void OnApplicationPause(bool) {}
    virtual void OnApplicationFocus(bool) {}
    virtual void OnApplicationQuit() {}

protected:
    Component() = default;

private:
    friend class GameObject;
    friend class World;
    friend class ObjectCloner;

    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledActive_ = false;  // OnEnable delivered and not yet disabled
    bool queuedStart_ = false;
    bool destroyQueued_ = false;
    static constexpr std::size_t NO_SLOT = static_cast<std::size_t>(-1);
    std::size_t slot_ = NO_SLOT;  // index in the world's creation-order list

    // What the shorthands walk, out of line so that they need no GameObject.
    using Visit = bool (*)(Component& component, void* context);  // false stops the walk
    const std::vector<std::unique_ptr<Component>>& Siblings() const;
    void VisitInChildren(bool includeInactive, Visit visit, void* context) const;
};

template <class T>
T* Component::GetComponent() const {
    for (const auto& c : Siblings())
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    T* found = nullptr;
    VisitInChildren(
        includeInactive,
        [](Component& c, void* context) {
            T* t = dynamic_cast<T*>(&c);
            if (t) *static_cast<T**>(context) = t;
            return t == nullptr;
        },
        &found);
    return found;
}
template <class T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    VisitInChildren(
        includeInactive,
        [](Component& c, void* context) {
            if (T* t = dynamic_cast<T*>(&c)) static_cast<std::vector<T*>*>(context)->push_back(t);
            return true;
        },
        &out);
    return out;
}

}  // namespace engine
