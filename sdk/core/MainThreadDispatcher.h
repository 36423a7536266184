/// \file
/// The SDK's long-lived scene object that runs queued callbacks on the main thread, draining its queue
/// once a frame, starts the SDK's timed routines, and reports the application's pause, resume and
/// quit to the attribution SDK. At most one lives; it survives scene loads.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "sdk/core/CommandQueue.h"

namespace Brisko {

/// Runs queued work on the main thread once a frame; Post() hands work over from any thread.
class MainThreadDispatcher final : public engine::Component {
public:
    static constexpr std::string_view OBJECT_NAME = "BriskoMainThreadDispatcher";

    /// The live dispatcher, created when there is none. Main thread only (it creates a scene object);
    /// null when no world is running.
    static MainThreadDispatcher* Instance();
    /// Any thread: queues on the live dispatcher without touching scene objects. False, and nothing
    /// queued, when no dispatcher lives.
    static bool Post(std::function<void()> action);

    /// Any thread while this dispatcher lives.
    void Enqueue(std::function<void()> action);
    /// Starts `routine` on this dispatcher's object at the next drain.
    void EnqueueCoroutine(engine::Routine routine);
    std::size_t QueuedCount() const { return _commands->Count(); }

    void Awake() override;
    void Update() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

private:
    static inline engine::Ref<MainThreadDispatcher> _instance;
    /// Shared so that Post can reach it from another thread while the main thread swaps dispatchers.
    std::shared_ptr<CommandQueue> _commands = std::make_shared<CommandQueue>();
};

}  // namespace Brisko
