// Routine scheduling of the World: start, resume after Update, stop with the owner's object.
#include <exception>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/core/WorldInternal.h"

namespace engine {

// The routine runs inside this call up to its first wait, so its opening code is over before the
// caller gets the handle. An invalid routine or an inactive owner gives an empty handle, and
// nothing is queued.
RoutineHandle World::StartRoutine(Component& owner, Routine routine) {
    if (!routine.Valid()) return {};
    if (!owner.gameObject->ActiveInHierarchy()) {
        Log::Error("Coroutine couldn't be started because the game object '" + owner.gameObject->name +
                   "' is inactive!");
        return {};
    }
    auto state = std::make_unique<RoutineState>();
    state->id = ++nextRoutineId_;
    state->owner = Ref<Component>(&owner);
    state->ownerObject = Ref<GameObject>(owner.gameObject);
    state->stack.push_back(routine.Release());
    RoutineState* raw = state.get();
    routines_.push_back(std::move(state));
    ResumeRoutine(*raw);
    return {raw->id};
}

// Drives the innermost routine until it waits, fails or the whole stack ends. When a parent awaits
// a child, the stack grows from one handle to two and shrinks again as the child finishes, all
// within one call if the child never waits.
void World::ResumeRoutine(RoutineState& r) {
    r.running = true;
    while (!r.done && !r.stack.empty()) {
        Routine::Handle h = r.stack.back();
        h.resume();
        auto& p = h.promise();
        if (p.error) {
            try {
                std::rethrow_exception(p.error);
            } catch (const std::exception& e) {
                Log::Error(std::string("Exception in routine: ") + e.what());
            } catch (...) {
                Log::Error("Exception in routine");
            }
            // An error in a child ends its parents too: they are not resumed, so they get no
            // chance to catch it.
            r.DestroyFrames();
            break;
        }
        if (h.done()) {
            h.destroy();
            r.stack.pop_back();
            if (r.stack.empty()) r.done = true;
            continue;  // the awaiting parent goes on at once
        }
        if (p.pendingChild) {
            r.stack.push_back(std::exchange(p.pendingChild, {}));
            continue;  // a child runs synchronously up to its first wait
        }
        r.waitKind = p.waitKind;
        r.yieldFrame = time.frameCount;
        r.waitCondition = std::move(p.waitCondition);
        p.waitCondition = nullptr;
        // Targets are absolute times fixed at the yield: a 0.5 s scaled wait begun at time 3.0 is
        // due at 3.5.
        if (p.waitKind == Routine::WaitKind::Scaled)
            r.waitTarget = time.time + p.waitSeconds;
        else if (p.waitKind == Routine::WaitKind::Realtime)
            r.waitTarget = time.realtimeSinceStartup + p.waitSeconds;
        break;
    }
    r.running = false;
}

void World::RunRoutines() {
    constexpr double EPS = 1e-5;  // float deltas summed in double land a hair short of round targets
    // Routines started during this pass land beyond n; they have already run to their first wait
    // and are left for a later pass.
    std::size_t n = routines_.size();
    for (std::size_t i = 0; i < n; ++i) {
        RoutineState* r = routines_[i].get();
        if (r->done) continue;
        // Inactivity ends a routine for good rather than pausing it, so reactivating the object
        // does not bring it back.
        if (!r->owner || !r->ownerObject || !r->ownerObject->ActiveInHierarchy()) {
            r->DestroyFrames();
            continue;
        }
        // A routine that yielded in frame 10, say from Update, is passed over by frame 10's pass
        // and considered from frame 11 on.
        if (time.frameCount <= r->yieldFrame) continue;
        bool ready = false;
        switch (r->waitKind) {
            case Routine::WaitKind::Scaled:
                ready = time.time + EPS >= r->waitTarget;
                break;
            case Routine::WaitKind::Realtime:
                ready = time.realtimeSinceStartup + EPS >= r->waitTarget;
                break;
            case Routine::WaitKind::Until:
                ready = !r->waitCondition || r->waitCondition();
                break;
            default:
                ready = true;
        }
        if (ready) ResumeRoutine(*r);
    }
    // Erasing waits until the loop is over, because it would shift the indices the loop relies on.
    std::erase_if(routines_, [](const std::unique_ptr<RoutineState>& r) { return r->done && !r->running; });
}

void World::StopRoutine(RoutineHandle handle) {
    for (auto& r : routines_)
        if (r->id == handle.id) {
            // A coroutine may only be destroyed while suspended, so one that stops itself is just
            // marked, which ends the loop in ResumeRoutine.
            if (r->running)
                r->done = true;  // frames go when the current resume returns
            else
                r->DestroyFrames();
            return;
        }
}

void World::StopRoutinesOf(const Component& owner) {
    for (auto& r : routines_)
        if (r->owner.Get() == &owner && !r->done) {
            if (r->running)
                r->done = true;
            else
                r->DestroyFrames();
        }
}

// Matches by object, so it covers the routines of every component on it, but not those of child
// objects.
void World::StopRoutinesOfObject(const GameObject& go) {
    for (auto& r : routines_)
        if (r->ownerObject.Get() == &go && !r->done) {
            if (r->running)
                r->done = true;
            else
                r->DestroyFrames();
        }
}

int World::RunningRoutineCount() const {
    int n = 0;
    for (const auto& r : routines_)
        if (!r->done) ++n;
    return n;
}

}  // namespace engine
