// Scene loading and Instantiate for the World.
#include <algorithm>

#include "engine/core/Application.h"
#include "engine/core/Assert.h"
#include "engine/core/Content.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectCloner.h"
#include "engine/core/SceneIO.h"
#include "engine/core/TemplateLibrary.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/core/WorldInternal.h"

namespace engine {

// The parent is set before Adopt so that the hooks Adopt runs find the copy already in its place
// in the hierarchy.
GameObject* World::Instantiate(const GameObject& original, Transform* parent) {
    TRAILTOWN_ASSERT(Object::Exists(&original),
                     "Instantiate of a destroyed object (a raw pointer kept past its destroy)");
    auto tree = ObjectCloner::CloneTree(original);
    if (parent) tree.front()->transform->SetParent(parent, false);
    return Adopt(std::move(tree));
}

GameObject* World::Instantiate(const GameObject& original, Vector3 position, Quaternion rotation,
                               Transform* parent) {
    TRAILTOWN_ASSERT(Object::Exists(&original),
                     "Instantiate of a destroyed object (a raw pointer kept past its destroy)");
    auto tree = ObjectCloner::CloneTree(original);
    Transform* t = tree.front()->transform;
    if (parent) t->SetParent(parent, false);
    // Set after the parenting, so that the change of parent cannot disturb the pose, and before
    // Adopt, so that the hooks already see it.
    t->SetPosition(position);
    t->SetRotation(rotation);
    return Adopt(std::move(tree));
}

// There is a single slot: a second request before the load happens replaces the first.
void World::RequestSceneLoad(std::string name) {
    pendingScene_ = std::move(name);
}

void World::UnloadScene(int sceneId) {
    for (auto& s : systems_)
        s->OnSceneUnloading();
    std::vector<Ref<GameObject>> roots;
    // Only roots are gathered, as their children go with them. Roots already queued for
    // destruction are left to ProcessDestroys, and objects under another scene id, such as
    // PERSISTENT_SCENE, stay.
    for (const auto& go : objects_)
        if (go->sceneId_ == sceneId && !go->transform->GetParent() && !go->destroyQueued_)
            roots.emplace_back(go.get());
    DestroyTreesNow(roots);
    ProcessDestroys();
}

void World::BeginEmptyScene(std::string name) {
    UnloadScene(activeSceneId_);
    // The unload above needs the old id. The first call unloads scene 1 and opens scene 2.
    activeSceneId_ = nextSceneId_++;
    activeSceneName_ = std::move(name);
    time.timeSinceLevelLoad = 0;
}

bool World::LoadSceneNow(const std::string& name, std::string* error) {
    std::string path = Content::ScenePath(name);
    std::string text, readError;
    if (!Content::ReadText(path, MAX_SCENE_FILE_BYTES, text, &readError)) {
        if (error) *error = "Scene '" + name + "' couldn't be loaded: " + readError;
        return false;
    }
    SceneData data = ReadScene(text, path, *templates_);
    if (!data.ok) {
        if (error) *error = "Scene '" + name + "' couldn't be loaded: " + data.error;
        return false;
    }
    // Reached only once the file has been read and parsed, so a failure leaves the current scene
    // alone. It must precede Adopt, which puts objects in the active scene, or the unload would
    // take the new ones.
    BeginEmptyScene(name);
    Adopt(std::move(data.objects));
    sceneLoaded.Invoke(name);
    Application::RunAfterFirstSceneLoadHooks();
    return true;
}

}  // namespace engine
