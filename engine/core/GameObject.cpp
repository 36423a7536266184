/*
 * Keeps an object's components, its active flag and its place in the tree consistent. Objects own
 * their components, but parent and child links are plain pointers that the destructor must undo.
 * Changes to a live object are passed on to the world through WorldHooks, while objects that are
 * not live only record them. The static finders scan the current world's object list.
 */
#include "engine/core/GameObject.h"

#include <algorithm>

#include "engine/core/Assert.h"
#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/core/WorldInternal.h"

namespace engine {

GameObject::GameObject(std::string n, std::unique_ptr<Transform> t) {
    name = std::move(n);
    if (!t) t = std::make_unique<Transform>();
    // The transform is a component too, so it gets both back pointers, the second one to itself.
    // Being pushed first makes it index 0, which the destructor counts on.
    t->gameObject = this;
    t->transform = t.get();
    transform = t.get();
    components_.push_back(std::move(t));
}

GameObject::~GameObject() {
    // Children are owned by the world (or the loader), not by the parent: just unlink.
    if (transform) {
        // Children may outlive this object, so their parent pointers are cleared before the
        // transform they point at is freed.
        for (Transform* c : transform->children_)
            c->parent_ = nullptr;
        transform->DetachFromParent();
    }
    // Components go before the transform they point at.
    while (components_.size() > 1)
        components_.pop_back();
    // Only the transform is left by now; the loop above removed the others, last attached first.
    components_.clear();
}

GameObject* GameObject::Create(std::string name) {
    World* w = World::Current();
    if (!w) {
        Log::Error("GameObject::Create: no running world");
        return nullptr;
    }
    return w->CreateObject(std::move(name));
}

void GameObject::SetActive(bool active) {
    TRAILTOWN_ASSERT(Object::Exists(this),
                     "SetActive on a destroyed object (a raw pointer kept past its destroy)");
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    // RefreshActive is for objects in a running scene; elsewhere the flag alone is kept.
    if (!live_) return;
    if (World* w = World::Current()) WorldHooks::RefreshActive(*w, *this);
}

Component* GameObject::AddComponent(std::unique_ptr<Component> component) {
    return Attach(std::move(component));
}

Component* GameObject::Attach(std::unique_ptr<Component> component) {
    TRAILTOWN_ASSERT(Object::Exists(this) && !destroyQueued_, "a component added to a destroyed object");
    TRAILTOWN_ASSERT(component, "a null component added");
    TRAILTOWN_ASSERT(!component->gameObject, "a component added twice: it already belongs to an object");
    TRAILTOWN_ASSERT(!dynamic_cast<Transform*>(component.get()), "a second transform added to an object");
    Component* raw = component.get();
    // Both pointers are set before the world hears of the component, so that code reached from
    // there can already use them.
    raw->gameObject = this;
    raw->transform = transform;
    components_.push_back(std::move(component));
    if (live_)
        if (World* w = World::Current()) WorldHooks::OnComponentAttached(*w, *raw);
    return raw;
}

void GameObject::RemoveComponent(Component* component) {
    // Erasing the owning pointer destroys the component at once. One that is not in the list is
    // ignored.
    auto it = std::find_if(components_.begin(), components_.end(),
                           [component](const auto& c) { return c.get() == component; });
    if (it != components_.end()) components_.erase(it);
}

bool GameObject::VisitTree(bool includeInactive, const std::function<bool(const GameObject&)>& visit) const {
    // Returning true skips this object with its whole subtree but lets the walk go on to its
    // siblings; false would end the walk everywhere.
    if (!includeInactive && live_ && !activeInHierarchy_) return true;
    // An object that is not live is judged by its own flag. An inactive ancestor inside the walk
    // still hides it, since the walk never gets down to it.
    if (!includeInactive && !live_ && !activeSelf_) return true;
    if (!visit(*this)) return false;
    for (Transform* child : transform->Children())
        if (!child->gameObject->VisitTree(includeInactive, visit)) return false;
    return true;
}

const GameObject* GameObject::ParentObject() const {
    Transform* p = transform->GetParent();
    return p ? p->gameObject : nullptr;
}

GameObject* GameObject::Find(std::string_view n) {
    World* w = World::Current();
    if (!w) return nullptr;
    // Objects queued for destruction can still be in the list, so they are passed over. With equal
    // names the first in list order wins.
    for (const auto& go : w->Objects())
        if (go->activeInHierarchy_ && !go->destroyQueued_ && go->name == n) return go.get();
    return nullptr;
}

GameObject* GameObject::FindWithTag(std::string_view t) {
    World* w = World::Current();
    if (!w) return nullptr;
    for (const auto& go : w->Objects())
        if (go->activeInHierarchy_ && !go->destroyQueued_ && go->tag == t) return go.get();
    return nullptr;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view t) {
    std::vector<GameObject*> out;
    World* w = World::Current();
    if (!w) return out;
    for (const auto& go : w->Objects())
        if (go->activeInHierarchy_ && !go->destroyQueued_ && go->tag == t) out.push_back(go.get());
    return out;
}

}  // namespace engine
