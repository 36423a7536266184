#include "sdk/core/MainThreadDispatcher.h"

#include <exception>
#include <mutex>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "sdk/core/NetworkHelper.h"
#include "sdk/core/VendorSdks.h"

namespace Brisko {
namespace {

// The queue of the live dispatcher, for threads that must not read scene objects.
struct LiveQueue {
    std::mutex mutex;
    std::shared_ptr<CommandQueue> queue;
};

LiveQueue& Live() {
    static LiveQueue* live = new LiveQueue();  // other threads may post during teardown
    return *live;
}

void SetLiveQueue(std::shared_ptr<CommandQueue> queue) {
    std::lock_guard lock(Live().mutex);
    Live().queue = std::move(queue);
}

void SendSessionEvent(std::string_view name) {
    if (auto attribution = Vendors::Attribution()) attribution->Event(name);
}

}  // namespace

MainThreadDispatcher* MainThreadDispatcher::Instance() {
    if (_instance) return _instance.Get();
    engine::GameObject* go = engine::GameObject::Create(std::string(OBJECT_NAME));
    if (!go) return nullptr;
    auto* dispatcher = go->AddComponent<MainThreadDispatcher>();
    _instance = dispatcher;
    SetLiveQueue(dispatcher->_commands);
    engine::DontDestroyOnLoad(go);
    return dispatcher;
}

bool MainThreadDispatcher::Post(std::function<void()> action) {
    std::shared_ptr<CommandQueue> queue;
    {
        std::lock_guard lock(Live().mutex);
        queue = Live().queue;
    }
    if (!queue) return false;
    queue->Enqueue(std::move(action));
    return true;
}

void MainThreadDispatcher::Enqueue(std::function<void()> action) {
    _commands->Enqueue(std::move(action));
}

void MainThreadDispatcher::EnqueueCoroutine(engine::Routine routine) {
    // std::function needs a copyable callable; the routine itself can only move.
    auto held = std::make_shared<engine::Routine>(std::move(routine));
    _commands->Enqueue([this, held] { StartCoroutine(std::move(*held)); });
}

void MainThreadDispatcher::Awake() {
    if (_instance && _instance.Get() != this) engine::Destroy(gameObject);
}

void MainThreadDispatcher::Update() {
    // Answers that came in since the last frame are queued first, so that they run in this drain.
    NetworkHelper::Poll();
    // A throwing callback must not unwind the engine's frame: it is logged, and the callbacks behind
    // it run at the next drain.
    try {
        _commands->Drain();
    } catch (const std::exception& e) {
        engine::Log::Error(e.what());
    } catch (...) {
        engine::Log::Error("Unknown exception in a main-thread callback");
    }
}

void MainThreadDispatcher::OnDestroy() {
    if (_instance.Get() == this) _instance.Reset();
    std::lock_guard lock(Live().mutex);
    if (Live().queue == _commands) Live().queue.reset();
}

void MainThreadDispatcher::OnApplicationPause(bool paused) {
    SendSessionEvent(paused ? "Session_Pause" : "Session_Resune");
}

void MainThreadDispatcher::OnApplicationQuit() {
    SendSessionEvent("Session_End");
}

}  // namespace Brisko
