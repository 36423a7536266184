/*
 * Owns the tween states, advances them once a frame and carries out kill, complete and restart
 * requests. Advance waits out the delay, runs StartUp once, then applies values through ApplyAt
 * and fires callbacks as loops end. Killing just sets a flag: FrameUpdate removes flagged states
 * from byId_ and tweens_ after its pass, so a state stays valid while its own callbacks run. The
 * functions that act on a target or id go through ForEach.
 */
#include "engine/tween/TweenSystem.h"

#include <algorithm>

#include "engine/core/Assert.h"
#include "engine/core/Time.h"
#include "engine/tween/SpeedBased.h"

namespace engine {

TweenSystem* TweenSystem::Current() {
    World* w = World::Current();
    return w ? &w->GetSystem<TweenSystem>() : nullptr;
}

Tween TweenSystem::Add(std::unique_ptr<TweenState> state) {
    state->id = ++nextId_;
    // The map holds a plain pointer to the heap object, which stays put when the unique_ptr moves
    // into tweens_ or that vector grows.
    byId_[state->id] = state.get();
    Tween t(state->id);
    tweens_.push_back(std::move(state));
    return t;
}

TweenState* TweenSystem::Find(std::uint64_t id) const {
    auto it = byId_.find(id);
    // A killed tween stays in the map until the end of the next frame pass, but counts as gone
    // here.
    return it == byId_.end() || it->second->killed ? nullptr : it->second;
}

// Kills a tween whose target was set and has since been destroyed, and returns true if it did. It
// sets the flag directly, so neither onComplete nor onKill runs. Tweens without a target are left
// alone.
bool TweenSystem::DropIfTargetGone(TweenState& s) {
    if (!s.hasTarget || s.target) return false;
    s.killed = true;
    return true;
}

void TweenSystem::StartUp(TweenState& s) {
    TRAILTOWN_ASSERT(!s.hasTarget || s.target, "a tween started on a destroyed target");
    s.started = true;
    float distance = s.startup ? s.startup() : 0;
    // Until now duration holds the speed: distance 10 at speed 4 becomes 2.5 seconds. `started`
    // keeps this from running twice, which would treat the seconds as a speed.
    if (s.speedBased) s.duration = SpeedBasedDuration(distance, s.duration);
}

void TweenSystem::ApplyAt(TweenState& s, float time) {
    if (!s.apply) return;
    TRAILTOWN_ASSERT(!s.hasTarget || s.target, "a tween applied to a destroyed target");
    int loop = s.completedLoops;
    // Odd yoyo loops run backwards: with duration 2 and one loop done, time 0.5 is evaluated at
    // 1.5. The loop number comes from completedLoops, so callers must set that before calling.
    bool reversed = s.loopType == LoopType::Yoyo && (loop % 2 == 1);
    float at = reversed ? s.duration - time : time;
    float t = s.useCurve ? Evaluate(s.curve, at, s.duration)
                         : Evaluate(s.ease, at, s.duration, s.overshoot, s.period);
    s.apply(t, s.loopType == LoopType::Incremental ? loop : 0);
}

void TweenSystem::Advance(TweenState& s, float dt) {
    if (s.delayElapsed < s.delay) {
        s.delayElapsed += dt;
        // With delay 0.5, a step of 0.04 from 0.48 reaches 0.52 and leaves 0.02 for the tween
        // itself.
        if (s.delayElapsed < s.delay) return;
        dt = s.delayElapsed - s.delay;  // time left over after the delay carries into the tween
    }
    if (!s.started) StartUp(s);
    s.elapsed += dt;
    if (s.duration <= 0) {
        // Nothing to interpolate: every finite loop completes at once; an endless one sits at its end.
        ApplyAt(s, 0);
        if (s.loops < 0) return;
        s.completedLoops = s.loops;
        s.complete = true;
        if (s.onStepComplete) s.onStepComplete();
        if (s.onComplete) s.onComplete();
        if (s.autoKill) KillState(s, false);
        return;
    }
    // A hair of slack so that n frames of duration/n finish on the nth frame despite float sums.
    constexpr float SLACK = 1e-5f;
    // A long frame can finish several loops: duration 1 and elapsed 2.5 end two loops, each with
    // its own step callback, and leave 0.5 for the next.
    while (s.elapsed + SLACK >= s.duration) {
        // Applied before the count goes up, so the end value belongs to the loop that is
        // finishing.
        ApplyAt(s, s.duration);
        s.completedLoops += 1;
        if (s.onStepComplete) s.onStepComplete();
        // The callback may have killed this tween through its handle, and then nothing more may be
        // applied.
        if (s.killed) return;
        if (s.loops >= 0 && s.completedLoops >= s.loops) {
            s.complete = true;
            s.elapsed = s.duration;
            if (s.onComplete) s.onComplete();
            if (s.autoKill && !s.killed) KillState(s, false);
            return;
        }
        // The slack can end a loop slightly early, which would leave a tiny negative time without
        // the max.
        s.elapsed = std::max(0.0f, s.elapsed - s.duration);
    }
    ApplyAt(s, s.elapsed);
    if (s.onUpdate) s.onUpdate();
}

void TweenSystem::FrameUpdate() {
    updating_ = true;
    float scaled = Time::DeltaTime();
    float real = Time::UnscaledDeltaTime();
    std::size_t n = tweens_.size();  // tweens made during the pass start next frame
    for (std::size_t i = 0; i < n; ++i) {
        // Refers to the state and not to the vector slot, so a callback that adds tweens cannot
        // invalidate it.
        TweenState& s = *tweens_[i];
        if (s.killed) continue;
        if (DropIfTargetGone(s)) continue;
        if (!s.playing || s.complete) continue;
        Advance(s, s.independent ? real : scaled);
    }
    updating_ = false;
    // Ids are read from the states, so the map has to be cleaned before the states are freed.
    for (auto& t : tweens_)
        if (t->killed) byId_.erase(t->id);
    std::erase_if(tweens_, [](const std::unique_ptr<TweenState>& t) { return t->killed; });
}

void TweenSystem::KillState(TweenState& s, bool complete) {
    if (s.killed) return;
    if (complete && DropIfTargetGone(s)) return;
    if (complete && !s.complete && s.loops >= 0) CompleteState(s);
    // Set before the callback, so a Kill from inside onKill returns at the first check.
    s.killed = true;
    if (s.onKill) s.onKill();
}

// Jumps to the end of the last loop; endless tweens have none and are left running. A tween still
// in its delay is started first, since applying needs its start values and a speed-based duration
// needs converting.
void TweenSystem::CompleteState(TweenState& s) {
    if (s.complete || s.killed || s.loops < 0 || DropIfTargetGone(s)) return;
    if (!s.started) StartUp(s);
    // Makes ApplyAt see the final loop: a yoyo tween with 2 loops is applied as loop 1, which is
    // reversed, and so ends at its start value.
    s.completedLoops = s.loops - 1;
    ApplyAt(s, s.duration);
    s.completedLoops = s.loops;
    s.complete = true;
    s.elapsed = s.duration;
    if (s.onComplete) s.onComplete();
    if (s.autoKill) KillState(s, false);
}

// Keeps `started`, so the captured start values and a converted speed-based duration are reused,
// while the delay is waited out again. A tween that never started has no start value to apply yet.
void TweenSystem::RestartState(TweenState& s) {
    if (s.killed || DropIfTargetGone(s)) return;
    bool wasStarted = s.started;
    s.completedLoops = 0;
    s.elapsed = 0;
    s.delayElapsed = 0;
    s.complete = false;
    s.playing = true;
    if (wasStarted) ApplyAt(s, 0);
}

template <class Pred, class Fn>
int TweenSystem::ForEach(Pred&& pred, Fn&& fn) {
    int count = 0;
    // Matches are collected first because fn can run callbacks that add tweens, which would
    // invalidate a loop over tweens_. The returned count is the number matched, even where fn
    // changed nothing.
    std::vector<TweenState*> matching;
    for (auto& t : tweens_)
        if (!t->killed && pred(*t)) matching.push_back(t.get());
    for (TweenState* t : matching) {
        fn(*t);
        ++count;
    }
    return count;
}

int TweenSystem::Kill(const Object* target, bool complete) {
    // hasTarget keeps tweens without a target out of a search for null.
    return ForEach([target](const TweenState& s) { return s.hasTarget && s.target.Get() == target; },
                   [complete](TweenState& s) { KillState(s, complete); });
}

int TweenSystem::KillById(std::string_view id, bool complete) {
    // Tweens without an id are skipped, so an empty id kills nothing.
    return ForEach([id](const TweenState& s) { return !s.stringId.empty() && s.stringId == id; },
                   [complete](TweenState& s) { KillState(s, complete); });
}

int TweenSystem::Pause(const Object* target) {
    return ForEach([target](const TweenState& s) { return s.hasTarget && s.target.Get() == target; },
                   [](TweenState& s) { s.playing = false; });
}

// Clears a pause but not completion; a finished tween that was kept needs Restart to run again.
int TweenSystem::Play(const Object* target) {
    return ForEach([target](const TweenState& s) { return s.hasTarget && s.target.Get() == target; },
                   [](TweenState& s) { s.playing = true; });
}

int TweenSystem::Restart(const Object* target) {
    return ForEach([target](const TweenState& s) { return s.hasTarget && s.target.Get() == target; },
                   [](TweenState& s) { RestartState(s); });
}

int TweenSystem::RestartById(const Object* target, std::string_view id) {
    return ForEach(
        [target, id](const TweenState& s) {
            // Here an empty id matches the target's tweens that have no id.
            return s.hasTarget && s.target.Get() == target && s.stringId == id;
        },
        [](TweenState& s) { RestartState(s); });
}

int TweenSystem::PlayById(const Object* target, std::string_view id) {
    return ForEach(
        [target, id](const TweenState& s) {
            return s.hasTarget && s.target.Get() == target && s.stringId == id;
        },
        [](TweenState& s) { s.playing = true; });
}

int TweenSystem::Complete(const Object* target) {
    return ForEach([target](const TweenState& s) { return s.hasTarget && s.target.Get() == target; },
                   [](TweenState& s) { CompleteState(s); });
}

// Flags the tweens without running onKill. Handles stop resolving at once, and the states are
// freed at the end of the next FrameUpdate.
void TweenSystem::KillAll() {
    for (auto& t : tweens_)
        t->killed = true;
}

bool TweenSystem::IsTweening(const Object* target) const {
    return std::any_of(tweens_.begin(), tweens_.end(), [target](const auto& t) {
        // Paused and delayed tweens count as tweening, but completed ones do not.
        return !t->killed && !t->complete && t->hasTarget && t->target.Get() == target;
    });
}

// Unlike IsTweening, this includes completed tweens that were kept because auto-kill is off.
int TweenSystem::ActiveCount() const {
    return static_cast<int>(
        std::count_if(tweens_.begin(), tweens_.end(), [](const auto& t) { return !t->killed; }));
}

}  // namespace engine
