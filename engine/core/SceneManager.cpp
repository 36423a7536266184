/*
 * Passes scene requests from game code to the current World; without one, loading logs an error
 * and the active name is empty.
 */
#include "engine/core/SceneManager.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

void SceneManager::LoadScene(const std::string& name) {
    if (World* w = World::Current())
        w->RequestSceneLoad(name);
    else
        Log::Error("SceneManager.LoadScene: no running world");
}

std::string SceneManager::ActiveSceneName() {
    World* w = World::Current();
    return w ? w->ActiveSceneName() : std::string();
}

}  // namespace engine
