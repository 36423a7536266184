// World: the running engine — every live object, the frame loop, routines, destroys and scene loads.
//
// Frame order (Step): time → pending Starts → fixed steps (FixedUpdate, then systems: physics and its
// contact hooks; none at time scale 0) → Update → routines → systems' per-frame pass (tweens) →
// LateUpdate → render hook → end of frame (timed and queued destroys, then a pending scene load).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"

namespace engine {

class Component;
class GameObject;
class TemplateLibrary;
class Transform;

// An engine service stepped by the world (physics, tweens). Owned by the world.
class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    virtual void FixedStep(float /*dt*/) {}
    virtual void FrameUpdate() {}
    virtual void LateFrameUpdate() {}
    virtual void OnObjectDestroyed(GameObject&) {}
    virtual void OnSceneUnloading() {}
};

class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static World* Current();

    // One frame of the loop; realDeltaSeconds is the wall time since the last frame (hand-driven in tests).
    void Step(float realDeltaSeconds);
    std::function<void()> renderHook;

    TimeState time;

    template <class T>
    T& GetSystem() {
        auto key = std::type_index(typeid(T));
        auto it = systemIndex_.find(key);
        if (it != systemIndex_.end()) return static_cast<T&>(*systems_[it->second]);
        systems_.push_back(std::make_unique<T>());
        systemIndex_[key] = systems_.size() - 1;
        return static_cast<T&>(*systems_.back());
    }
    template <class T>
    T* FindSystem() {
        auto it = systemIndex_.find(std::type_index(typeid(T)));
        return it == systemIndex_.end() ? nullptr : static_cast<T*>(systems_[it->second].get());
    }
    template <class T>
    const T* FindSystem() const {
        auto it = systemIndex_.find(std::type_index(typeid(T)));
        return it == systemIndex_.end() ? nullptr : static_cast<const T*>(systems_[it->second].get());
    }

    // ---- objects ----
    GameObject* CreateObject(std::string name, std::unique_ptr<Transform> transform = nullptr);
    // Copies the whole tree with every serialised field; references inside the copy are remapped to the
    // copy, others kept. Creation and enable hooks run before it returns.
    GameObject* Instantiate(const GameObject& original, Transform* parent = nullptr);
    GameObject* Instantiate(const GameObject& original, Vector3 position, Quaternion rotation,
                            Transform* parent = nullptr);
    // Deferred to the end of the frame (or after delay seconds of scaled time).
    void Destroy(Object* object, float delaySeconds = 0);
    void DontDestroyOnLoad(GameObject* object);
    const std::vector<std::unique_ptr<GameObject>>& Objects() const { return objects_; }

    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        for (const auto& go : objects_)
            if (const auto* components = SearchableComponents(*go, includeInactive))
                for (const auto& c : *components)
                    if (T* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (const auto& go : objects_)
            if (const auto* components = SearchableComponents(*go, includeInactive))
                for (const auto& c : *components)
                    if (T* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }

    // ---- scenes ----
    const std::string& ActiveSceneName() const { return activeSceneName_; }
    int ActiveSceneId() const { return activeSceneId_; }
    // Takes effect at the end of this frame; the rest of the caller still runs on the current scene.
    void RequestSceneLoad(std::string name);
    // Loads now (start-up). On failure the current scene stays and the reason is returned.
    bool LoadSceneNow(const std::string& name, std::string* error = nullptr);
    // Builds a scene from objects made by code (tests, tools): replaces the active scene.
    void BeginEmptyScene(std::string name);
    TemplateLibrary& Templates() { return *templates_; }
    Event<const std::string&> sceneLoaded;

    // ---- routines ----
    RoutineHandle StartRoutine(Component& owner, Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopRoutinesOf(const Component& owner);
    int RunningRoutineCount() const;

    // ---- application notifications (from the app shell) ----
    void SendApplicationPause(bool paused);
    void SendApplicationFocus(bool focused);
    void SendApplicationQuit();

    // Makes a tree built off-scene live in the active scene and runs its hooks.
    GameObject* Adopt(std::vector<std::unique_ptr<GameObject>> tree, bool runHooks = true);

private:
    struct RoutineState;
    friend class WorldHooks;

    // Reached through WorldHooks (WorldInternal.h) by GameObject, Component and Transform.
    void OnComponentAttached(Component& c);
    void OnParentChanged(GameObject& go);
    void RefreshActive(GameObject& root);
    void OnEnabledChanged(Component& c);

    // The object's components when the finds may look at it, else null; out of line to keep GameObject
    // out of this header.
    static const std::vector<std::unique_ptr<Component>>* SearchableComponents(const GameObject& go,
                                                                               bool includeInactive);
    void ActivateComponents(GameObject& go);
    void DeactivateComponents(GameObject& go);
    void ApplyActive(GameObject& go);
    void QueueStart(Component& c);
    void Register(Component& c);
    void UpdateRunning(const Component& c);
    void RunPendingStarts();
    void RunFixedSteps();
    void RunRoutines();
    void ResumeRoutine(RoutineState& r);
    void StopRoutinesOfObject(const GameObject& go);
    void EndOfFrame();
    void ProcessDestroys();
    void DestroyTreeNow(GameObject& root);
    void DestroyTreesNow(const std::vector<Ref<GameObject>>& roots);
    void DestroyComponentNow(Component& c);
    void UnloadScene(int sceneId);
    void CollectTree(GameObject& root, std::vector<GameObject*>& out);
    template <class F>
    void ForEachEnabled(F&& f);

    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<Component*> components_;  // creation order, excluding transforms; null when gone
    // Beside components_: 1 where that component is enabled, active and started. The per-frame passes
    // read these bytes instead of every component of every inactive level.
    std::vector<std::uint8_t> running_;
    std::vector<Ref<Component>> pendingStart_;
    std::vector<Ref<Object>> destroyQueue_;
    struct TimedDestroy {
        Ref<Object> object;
        double remaining;
    };
    std::vector<TimedDestroy> timedDestroys_;
    std::vector<std::unique_ptr<RoutineState>> routines_;
    std::uint64_t nextRoutineId_ = 0;
    std::vector<std::unique_ptr<EngineSystem>> systems_;
    std::unordered_map<std::type_index, std::size_t> systemIndex_;
    std::unique_ptr<TemplateLibrary> templates_;
    std::optional<std::string> pendingScene_;
    std::string activeSceneName_;
    int activeSceneId_ = 1;
    int nextSceneId_ = 2;
    double fixedAccumulator_ = 0;
    bool anyDeleted_ = false;
    World* previous_ = nullptr;

public:
    static constexpr int PERSISTENT_SCENE = 0;
};

// Shorthands for the running world, as game code is used to.
GameObject* Instantiate(const GameObject& original, Vector3 position, Quaternion rotation,
                        Transform* parent = nullptr);
GameObject* Instantiate(const GameObject& original, Transform* parent = nullptr);
void Destroy(Object* object, float delaySeconds = 0);
void DontDestroyOnLoad(GameObject* object);
template <class T>
T* FindObjectOfType(bool includeInactive = false) {
    World* w = World::Current();
    return w ? w->FindObjectOfType<T>(includeInactive) : nullptr;
}
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    World* w = World::Current();
    return w ? w->FindObjectsOfType<T>(includeInactive) : std::vector<T*>{};
}

}  // namespace engine
