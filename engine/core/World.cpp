/*
 * Owns the live objects and drives their components from waking to destruction. Objects enter
 * through Adopt, which lists their components in components_ beside a parallel array of flags,
 * running_. Step advances the clock, then runs starts, fixed steps, updates, routines, late
 * updates and rendering, and leaves destruction and scene changes to the end of the frame. Hooks
 * may enable, create or destroy things at any point, so flags are set before a hook is called and
 * checked again after it, and lists that must outlast hooks hold Refs.
 */
#include "engine/core/World.h"

#include <algorithm>
#include <cstring>
#include <exception>

#include "engine/core/Application.h"
#include "engine/core/Assert.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TemplateLibrary.h"
#include "engine/core/Transform.h"
#include "engine/core/WorldInternal.h"

namespace engine {
namespace {
World* g_current = nullptr;
}

World::World() : templates_(std::make_unique<TemplateLibrary>()) {
    // Worlds nest: the destructor puts the previous one back, so they must be destroyed in the
    // reverse order of creation.
    previous_ = g_current;
    g_current = this;
    activeSceneName_ = "Untitled";
}

const std::vector<std::unique_ptr<Component>>* World::SearchableComponents(const GameObject& go,
                                                                           bool includeInactive) {
    // Null tells the search to skip the whole object.
    if (go.destroyQueued_ || (!includeInactive && !go.ActiveInHierarchy())) return nullptr;
    return &go.Components();
}

World::~World() {
    // Every remaining object is destroyed with its hooks, as at quit.
    std::vector<GameObject*> roots;
    // Only roots are gathered, since destroying one covers its children. They go into a separate
    // list because hooks may change objects_ meanwhile.
    for (const auto& go : objects_)
        if (!go->transform->GetParent() && !go->destroyQueued_) roots.push_back(go.get());
    for (GameObject* r : roots)
        DestroyTreeNow(*r);
    // The containers are emptied only after the hooks have run, because teardown still calls
    // systems_ and stops routines. The current world is restored last, so hooks still find this
    // one.
    routines_.clear();
    objects_.clear();
    components_.clear();
    running_.clear();
    systems_.clear();
    templates_.reset();
    g_current = previous_;
}

World* World::Current() {
    return g_current;
}

// ---------------------------------------------------------------- objects

GameObject* World::CreateObject(std::string name, std::unique_ptr<Transform> transform) {
    std::vector<std::unique_ptr<GameObject>> tree;
    tree.push_back(std::unique_ptr<GameObject>(new GameObject(std::move(name), std::move(transform))));
    return Adopt(std::move(tree));
}

// The first element must be the root, which is returned. With runHooks false the objects are live
// and registered, but nothing is activated here.
GameObject* World::Adopt(std::vector<std::unique_ptr<GameObject>> tree, bool runHooks) {
    if (tree.empty()) return nullptr;
    GameObject* root = tree.front().get();
    std::vector<GameObject*> adopted;
    for (auto& go : tree) {
        go->live_ = true;
        go->sceneId_ = activeSceneId_;
        // The Transform gets no slot, so the frame passes do not visit it.
        for (const auto& c : go->components_)
            if (c.get() != go->transform) Register(*c);
        adopted.push_back(go.get());
        objects_.push_back(std::move(go));
    }
    if (runHooks) {
        // A scene arrives as one tree of thousands of objects: a linear search per object would make
        // loading quadratic.
        std::vector<GameObject*> sorted = adopted;
        std::sort(sorted.begin(), sorted.end());
        // Only objects whose parent lies outside the tree are refreshed; ApplyActive goes down
        // from them to the rest.
        for (GameObject* go : adopted) {
            Transform* parent = go->transform->GetParent();
            if (!parent || !std::binary_search(sorted.begin(), sorted.end(), parent->gameObject))
                RefreshActive(*go);
        }
    }
    return root;
}

void World::Register(Component& c) {
    TRAILTOWN_ASSERT(c.slot_ == Component::NO_SLOT, "a component registered twice with the world");
    c.slot_ = components_.size();
    // Both lists grow together, so a slot is the same index in each.
    components_.push_back(&c);
    running_.push_back(0);
    UpdateRunning(c);
}

void World::UpdateRunning(const Component& c) {
    // Must follow each change of enabledActive_ or started_, or the frame passes go by a stale
    // flag. The identity check leaves the arrays alone for a component that holds no slot, such as
    // a Transform.
    if (c.slot_ < components_.size() && components_[c.slot_] == &c)
        running_[c.slot_] = c.enabledActive_ && c.started_;
}

void World::OnComponentAttached(Component& c) {
    Register(c);
    GameObject& go = *c.gameObject;
    // On an inactive object, Awake waits until ActivateComponents runs.
    if (!go.activeInHierarchy_) return;
    c.awoken_ = true;
    c.Awake();
    // Awake may have disabled or destroyed the component, deactivated its object, or already
    // enabled it through OnEnabledChanged, so each condition is tested afresh.
    if (c.enabled_ && go.activeInHierarchy_ && !c.enabledActive_ && !c.destroyQueued_) {
        c.enabledActive_ = true;
        UpdateRunning(c);
        c.OnEnable();
        QueueStart(c);
    }
}

void World::OnEnabledChanged(Component& c) {
    GameObject& go = *c.gameObject;
    // Before Awake, or on an inactive object, only enabled_ matters; activation acts on it later.
    // enabledActive_ records that OnEnable was sent, which keeps OnEnable and OnDisable strictly
    // alternating.
    if (!go.activeInHierarchy_ || !c.awoken_) return;
    if (c.enabled_ && !c.enabledActive_) {
        c.enabledActive_ = true;
        UpdateRunning(c);
        c.OnEnable();
        QueueStart(c);
    } else if (!c.enabled_ && c.enabledActive_) {
        c.enabledActive_ = false;
        UpdateRunning(c);
        c.OnDisable();
    }
}

void World::OnParentChanged(GameObject& go) {
    if (go.live_) RefreshActive(go);
}

void World::RefreshActive(GameObject& root) {
    ApplyActive(root);
}

void World::ApplyActive(GameObject& go) {
    Transform* parent = go.transform->GetParent();
    bool parentActive = parent ? parent->gameObject->activeInHierarchy_ : true;
    // An object is active only if its parent is, too: a child with activeSelf_ set under an
    // inactive parent stays inactive, and turns active when the parent does.
    bool now = parentActive && go.activeSelf_ && !go.destroyQueued_;
    if (now != go.activeInHierarchy_) {
        go.activeInHierarchy_ = now;
        if (now)
            ActivateComponents(go);
        else
            DeactivateComponents(go);
    }
    // Refs, because a hook run for one child can destroy the next or change the list being copied.
    std::vector<Ref<GameObject>> children;
    for (Transform* c : go.transform->Children())
        children.emplace_back(c->gameObject);
    for (auto& c : children)
        if (GameObject* child = c.Get()) ApplyActive(*child);
}

void World::ActivateComponents(GameObject& go) {
    std::vector<Ref<Component>> list;
    for (const auto& c : go.components_)
        list.emplace_back(c.get());
    for (auto& ref : list) {
        Component* c = ref.Get();
        // If a hook deactivates the object halfway, the remaining components are left alone until
        // it is activated again.
        if (!c || !go.activeInHierarchy_) continue;
        if (!c->awoken_) {
            c->awoken_ = true;
            c->Awake();
        }
        if (c->enabled_ && !c->enabledActive_ && go.activeInHierarchy_ && !c->destroyQueued_) {
            c->enabledActive_ = true;
            UpdateRunning(*c);
            c->OnEnable();
            QueueStart(*c);
        }
    }
}

void World::DeactivateComponents(GameObject& go) {
    // Deactivating the object stops its routines before any OnDisable runs. Disabling a single
    // component through OnEnabledChanged does not stop them.
    StopRoutinesOfObject(go);
    std::vector<Ref<Component>> list;
    for (const auto& c : go.components_)
        list.emplace_back(c.get());
    for (auto& ref : list) {
        Component* c = ref.Get();
        if (c && c->enabledActive_) {
            c->enabledActive_ = false;
            UpdateRunning(*c);
            c->OnDisable();
        }
    }
}

void World::QueueStart(Component& c) {
    // A component switched off and on again before its Start is queued once.
    if (c.started_ || c.queuedStart_) return;
    c.queuedStart_ = true;
    pendingStart_.emplace_back(&c);
}

void World::RunPendingStarts() {
    // Start may queue more components, so the loop goes by index and reads the size each time;
    // those added are started in this same call. One that is disabled when its turn comes leaves
    // the queue, and enabling it again queues it anew.
    for (std::size_t i = 0; i < pendingStart_.size(); ++i) {
        Component* c = pendingStart_[i].Get();
        if (!c) continue;
        c->queuedStart_ = false;
        if (!c->started_ && c->enabledActive_) {
            c->started_ = true;
            UpdateRunning(*c);
            c->Start();
        }
    }
    pendingStart_.clear();
}

void World::DontDestroyOnLoad(GameObject* object) {
    if (!object) return;
    TRAILTOWN_ASSERT(Object::Exists(object),
                     "DontDestroyOnLoad on a destroyed object (a raw pointer kept past its destroy)");
    if (!object->live_) return;
    if (object->transform->GetParent()) {
        Log::Warning("DontDestroyOnLoad only works for root GameObjects or components on root GameObjects.");
        return;
    }
    std::vector<GameObject*> tree;
    CollectTree(*object, tree);
    for (GameObject* go : tree)
        go->sceneId_ = PERSISTENT_SCENE;
}

void World::CollectTree(GameObject& root, std::vector<GameObject*>& out) {
    out.push_back(&root);
    for (Transform* c : root.transform->Children())
        CollectTree(*c->gameObject, out);
}

// ---------------------------------------------------------------- destroy

void World::Destroy(Object* object, float delaySeconds) {
    if (!object) return;
    TRAILTOWN_ASSERT(Object::Exists(object),
                     "Destroy on an object already freed (a raw pointer kept past its destroy)");
    if (delaySeconds > 0) {
        // ProcessDestroys counts the delay down in scaled time, beginning with the frame in
        // progress: 0.05 s at 0.02 s a frame runs out at the third frame end. With a time scale of
        // 0 it does not advance.
        timedDestroys_.push_back({Ref<Object>(object), delaySeconds});
        return;
    }
    if (auto* go = dynamic_cast<GameObject*>(object)) {
        if (!go->live_) {
            Log::Error("Destroying assets is not permitted to avoid data loss.");
            return;
        }
        if (go->destroyQueued_) return;
    } else if (auto* c = dynamic_cast<Component*>(object)) {
        if (dynamic_cast<Transform*>(c)) {
            Log::Error("Can't destroy Transform component of '" + c->gameObject->name +
                       "'. If you want to destroy the game object, please call 'Destroy' on the game object "
                       "instead.");
            return;
        }
        if (c->destroyQueued_) return;
    }
    // Queuing does not set destroyQueued_; teardown does. Destroying something twice in a frame
    // therefore adds two entries, and the second finds nothing left to do.
    destroyQueue_.emplace_back(object);
}

void World::DestroyTreeNow(GameObject& root) {
    DestroyTreesNow({Ref<GameObject>(&root)});
}

// Every tree is disabled before any is destroyed, as a scene unload does.
void World::DestroyTreesNow(const std::vector<Ref<GameObject>>& roots) {
    std::vector<GameObject*> all;
    for (const auto& r : roots)
        if (GameObject* go = r.Get()) CollectTree(*go, all);
    for (GameObject* go : all) {
        if (go->destroyQueued_) continue;
        StopRoutinesOfObject(*go);
        for (const auto& c : go->components_)
            if (c->enabledActive_) {
                c->enabledActive_ = false;
                UpdateRunning(*c);
                c->OnDisable();
            }
    }
    for (GameObject* go : all) {
        // Skips an object that a hook has already destroyed, or that is listed twice because both
        // it and its parent were among the roots.
        if (go->destroyQueued_) continue;
        go->destroyQueued_ = true;
        go->activeInHierarchy_ = false;
        // A component that never woke gets no OnDestroy.
        for (const auto& c : go->components_)
            if (c->awoken_ && !c->destroyQueued_) {
                c->destroyQueued_ = true;
                c->OnDestroy();
            }
        for (auto& s : systems_)
            s->OnObjectDestroyed(*go);
    }
    // Objects are only marked here; ProcessDestroys sees this flag and frees them.
    anyDeleted_ = true;
}

void World::DestroyComponentNow(Component& c) {
    if (c.destroyQueued_) return;
    if (c.enabledActive_) {
        c.enabledActive_ = false;
        UpdateRunning(c);
        c.OnDisable();
    }
    StopRoutinesOf(c);
    c.destroyQueued_ = true;
    if (c.awoken_) c.OnDestroy();
    if (c.slot_ < components_.size() && components_[c.slot_] == &c) {
        // The slot is emptied, not erased, so a frame pass under way keeps its indexes. Compaction
        // in ProcessDestroys closes the gap.
        components_[c.slot_] = nullptr;
        running_[c.slot_] = 0;
    }
    c.slot_ = Component::NO_SLOT;
    c.gameObject->RemoveComponent(&c);
}

void World::ProcessDestroys() {
    for (auto it = timedDestroys_.begin(); it != timedDestroys_.end();) {
        it->remaining -= time.deltaTime;
        if (!it->object) {
            it = timedDestroys_.erase(it);
        } else if (it->remaining <= 0) {
            Object* o = it->object.Get();
            it = timedDestroys_.erase(it);
            // Goes through Destroy for its checks and lands in the queue handled just below, so it
            // is gone this same frame.
            Destroy(o);
        } else {
            ++it;
        }
    }
    // Hooks may destroy more; keep going until the queue is empty.
    while (!destroyQueue_.empty()) {
        // Taking the batch out first lets hooks append to destroyQueue_ without disturbing this
        // loop.
        auto batch = std::move(destroyQueue_);
        destroyQueue_.clear();
        for (auto& ref : batch) {
            Object* o = ref.Get();
            if (!o) continue;
            if (auto* go = dynamic_cast<GameObject*>(o))
                DestroyTreeNow(*go);
            else if (auto* c = dynamic_cast<Component*>(o))
                DestroyComponentNow(*c);
        }
    }
    if (!anyDeleted_) return;
    anyDeleted_ = false;
    // Closes gaps while keeping creation order: A, empty, B becomes A in slot 0 and B in slot 1.
    // It has to come before objects are freed, since it reads each component's gameObject.
    std::size_t kept = 0;
    for (Component* c : components_)
        if (c && !c->gameObject->destroyQueued_) {
            c->slot_ = kept;
            running_[kept] = c->enabledActive_ && c->started_;
            components_[kept++] = c;
        }
    components_.resize(kept);
    running_.resize(kept);
    // Unlink destroyed roots from live parents before freeing anything.
    for (const auto& go : objects_)
        if (go->destroyQueued_) {
            // A live parent would otherwise keep a dangling pointer in its children_. Under a
            // destroyed parent the link can stay, as both go together.
            Transform* p = go->transform->GetParent();
            if (p && !p->gameObject->destroyQueued_) go->transform->DetachFromParent();
        }
    std::erase_if(objects_, [](const std::unique_ptr<GameObject>& go) { return go->destroyQueued_; });
}

// ---------------------------------------------------------------- frame

// In creation order, over the components there were when the pass began; one that a hook enables
// further on is reached, one it disables is not. Eight flags at a time skip the still ones.
template <class F>
void World::ForEachEnabled(F&& f) {
    const std::size_t n = components_.size();
    // A scene loaded from a hook compacts the list under the pass; it then ends where the list does.
    for (std::size_t i = 0;;) {
        const std::size_t end = std::min(n, components_.size());
        if (i >= end) break;
        // With 20 components and no flag set, two blocks of eight are skipped and the last four
        // are tested singly, so the copy never reads past the end of running_.
        if (i + 8 <= end) {
            std::uint64_t eight;
            std::memcpy(&eight, running_.data() + i, sizeof eight);
            if (eight == 0) {
                i += 8;
                continue;
            }
        }
        if (running_[i]) {
            Component* c = components_[i];
            if (c && c->enabledActive_ && c->started_) f(*c);
        }
        ++i;
    }
}

void World::Step(float realDelta) {
    if (realDelta < 0) realDelta = 0;
    TimeState& t = time;
    // From here the scale stays as it is unless game code sets it during the frame.
    if (t.pendingTimeScale >= 0) t.timeScale = t.pendingTimeScale;
    t.unscaledDeltaTime = realDelta;
    t.unscaledTime += realDelta;
    t.realtimeSinceStartup += realDelta;
    // The cap applies before the scale: a 0.5 s hitch at scale 0.5 gives about 0.167 s, while
    // unscaledDeltaTime stays 0.5.
    t.deltaTime = std::min(realDelta, t.maximumDeltaTime) * t.timeScale;
    t.time += t.deltaTime;
    t.timeSinceLevelLoad += t.deltaTime;
    t.frameCount += 1;

    // The passes skip components that have not started, so one first enabled during Update has its
    // Start, and then its first Update, in the next frame.
    RunPendingStarts();
    RunFixedSteps();
    ForEachEnabled([](Component& c) { c.Update(); });
    RunRoutines();
    for (std::size_t i = 0; i < systems_.size(); ++i)
        systems_[i]->FrameUpdate();
    ForEachEnabled([](Component& c) { c.LateUpdate(); });
    for (std::size_t i = 0; i < systems_.size(); ++i)
        systems_[i]->LateFrameUpdate();
    if (renderHook) renderHook();
    EndOfFrame();
}

void World::RunFixedSteps() {
    TimeState& t = time;
    if (t.timeScale <= 0 || t.deltaTime <= 0) return;
    fixedAccumulator_ += t.deltaTime;
    double frameTime = t.time;
    // Goes back to where the last fixed step ended. With 0.01 s left over, a 0.035 s frame ending
    // at 1.045 starts from 1.00, steps at 1.02 and 1.04, and carries 0.005 s over.
    t.fixedTime = frameTime - fixedAccumulator_;
    // The small tolerance keeps rounding from putting off a step that is due. It can leave the
    // accumulator just below zero, hence the clamp after the loop.
    while (fixedAccumulator_ >= t.fixedDeltaTime - 1e-7) {
        fixedAccumulator_ -= t.fixedDeltaTime;
        // While this is set, Time::DeltaTime and Time::GetTime answer with the fixed step's
        // values.
        t.inFixedStep = true;
        t.fixedTime += t.fixedDeltaTime;
        ForEachEnabled([](Component& c) { c.FixedUpdate(); });
        for (std::size_t i = 0; i < systems_.size(); ++i)
            systems_[i]->FixedStep(t.fixedDeltaTime);
        t.inFixedStep = false;
    }
    if (fixedAccumulator_ < 0) fixedAccumulator_ = 0;
}

void World::EndOfFrame() {
    ProcessDestroys();
    if (pendingScene_) {
        std::string name = std::move(*pendingScene_);
        // Cleared before loading, so a scene requested by a hook during the load is kept for the
        // next frame's end.
        pendingScene_.reset();
        std::string error;
        if (!LoadSceneNow(name, &error)) Log::Error(error);
    }
}

// ---------------------------------------------------------------- notifications

void World::SendApplicationPause(bool paused) {
    ForEachEnabled([paused](Component& c) { c.OnApplicationPause(paused); });
}

void World::SendApplicationFocus(bool focused) {
    ForEachEnabled([focused](Component& c) { c.OnApplicationFocus(focused); });
}

void World::SendApplicationQuit() {
    std::size_t n = components_.size();
    // Unlike the pause and focus messages, quit also reaches enabled components that have not
    // started yet.
    for (std::size_t i = 0; i < n; ++i)
        if (Component* c = components_[i]; c && c->enabledActive_) c->OnApplicationQuit();
}

// ---------------------------------------------------------------- shorthands

GameObject* Instantiate(const GameObject& original, Vector3 position, Quaternion rotation,
                        Transform* parent) {
    World* w = World::Current();
    // Without a current World nothing is created and the caller gets null.
    return w ? w->Instantiate(original, position, rotation, parent) : nullptr;
}

GameObject* Instantiate(const GameObject& original, Transform* parent) {
    World* w = World::Current();
    return w ? w->Instantiate(original, parent) : nullptr;
}

void Destroy(Object* object, float delaySeconds) {
    if (World* w = World::Current()) w->Destroy(object, delaySeconds);
}

void DontDestroyOnLoad(GameObject* object) {
    if (World* w = World::Current()) w->DontDestroyOnLoad(object);
}

}  // namespace engine
