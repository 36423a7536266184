// GameObject: a named, tagged node of the scene with a Transform and components it owns.
// Component and Transform are only declared here: the templates below need the full types, which the
// component type asked for brings with it; code that calls into a transform includes Transform.h.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace engine {

class Component;
class Transform;
class World;

class GameObject final : public Object {
public:
    // Creates an active object at the origin of the active scene.
    static GameObject* Create(std::string name = "GameObject");

    ~GameObject() override;

    std::string tag = "Untagged";
    Transform* transform = nullptr;  // always set; owned as the first component

    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);
    bool CompareTag(std::string_view t) const { return tag == t; }

    // Not part of a running scene: a template's objects, or one being built by a loader.
    bool IsLive() const { return live_; }
    int SceneId() const { return sceneId_; }

    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        Attach(std::move(c));
        return raw;
    }
    // Takes a component made elsewhere (the type registry, a copy).
    Component* AddComponent(std::unique_ptr<Component> component);

    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    // Depth first, this object first; inactive objects are skipped unless asked for.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        T* found = nullptr;
        VisitTree(includeInactive, [&](const GameObject& go) {
            if (!found) found = go.GetComponent<T>();
            return found == nullptr;
        });
        return found;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        VisitTree(includeInactive, [&](const GameObject& go) {
            for (T* t : go.GetComponents<T>())
                out.push_back(t);
            return true;
        });
        return out;
    }
    template <class T>
    T* GetComponentInParent() const;

    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

    // Finds among active live objects of the loaded scenes.
    static GameObject* Find(std::string_view name);
    static GameObject* FindWithTag(std::string_view tag);
    static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);

private:
    friend class Component;
    friend class World;
    friend class Transform;
    friend class ObjectCloner;
    friend class SceneReader;
    friend class TemplateLibrary;

    explicit GameObject(std::string name, std::unique_ptr<Transform> transform = nullptr);
    Component* Attach(std::unique_ptr<Component> component);
    void RemoveComponent(Component* component);

    // Pre-order walk; the visitor returns false to stop.
    bool VisitTree(bool includeInactive, const std::function<bool(const GameObject&)>& visit) const;
    const GameObject* ParentObject() const;

    std::vector<std::unique_ptr<Component>> components_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool live_ = false;
    bool destroyQueued_ = false;
    bool awakened_ = false;
    int sceneId_ = 0;
};

template <class T>
T* GameObject::GetComponentInParent() const {
    for (const GameObject* go = this; go; go = go->ParentObject())
        if (T* c = go->GetComponent<T>()) return c;
    return nullptr;
}

}  // namespace engine
