// Advances every tween once a frame, after routines (the world's FrameUpdate pass).
#pragma once

#include <memory>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/World.h"
#include "engine/tween/TweenState.h"

namespace engine {

class TweenSystem : public EngineSystem {
public:
    // The running world's system (created on first use); null without a world.
    static TweenSystem* Current();

    Tween Add(std::unique_ptr<TweenState> state);
    TweenState* Find(std::uint64_t id) const;

    void FrameUpdate() override;

    // By target or string id, as the game's "kill/pause/play the tweens of X" calls do. Return counts.
    int Kill(const Object* target, bool complete = false);
    int KillById(std::string_view id, bool complete = false);
    int Pause(const Object* target);
    int Play(const Object* target);
    int Restart(const Object* target);
    int RestartById(const Object* target, std::string_view id);
    int PlayById(const Object* target, std::string_view id);
    int Complete(const Object* target);
    void KillAll();
    int ActiveCount() const;
    // Whether a live tween (playing or paused, not yet finished) targets this object.
    bool IsTweening(const Object* target) const;

    // A tween whose target is gone is dropped without calling into it; true when s was.
    static bool DropIfTargetGone(TweenState& s);
    static void KillState(TweenState& s, bool complete);
    static void RestartState(TweenState& s);
    static void CompleteState(TweenState& s);

private:
    static void StartUp(TweenState& s);
    static void Advance(TweenState& s, float dt);
    static void ApplyAt(TweenState& s, float time);
    template <class Pred, class Fn>
    int ForEach(Pred&& pred, Fn&& fn);

    std::vector<std::unique_ptr<TweenState>> tweens_;
    std::unordered_map<std::uint64_t, TweenState*> byId_;
    std::uint64_t nextId_ = 0;
    bool updating_ = false;
};

}  // namespace engine
