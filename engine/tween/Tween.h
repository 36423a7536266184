// Tweens on scene objects: a value moved from its value at start-up to an end value over a duration,
// with easing, a delay, loops, speed-based durations and real-time updates, advanced once a frame by the
// world's TweenSystem. Game code holds a Tween handle; every setter on a killed tween does nothing.
//
//   Tweens::Move(transform, {0, 0, 5}, 2).SetEase(Ease::Linear).OnComplete([] { ... });
//
// Defaults: ease out-quad, one loop, restart loops, auto-kill, start values captured at the first update
// after the delay.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Object.h"
#include "engine/tween/AnimationCurve.h"
#include "engine/tween/Ease.h"

namespace engine {

enum class LoopType { Restart, Yoyo, Incremental };

struct TweenState;

class Tween {
public:
    Tween() = default;
    explicit Tween(std::uint64_t id) : id_(id) {}

    bool IsActive() const;  // not killed (a finished auto-kill tween is killed)
    bool IsPlaying() const;
    bool IsComplete() const;
    float Duration() const;
    float Elapsed() const;  // seconds into the current loop
    int CompletedLoops() const;
    std::uint64_t Id() const { return id_; }

    Tween& SetEase(Ease ease, float overshootOrAmplitude = DEFAULT_OVERSHOOT_OR_AMPLITUDE,
                   float period = DEFAULT_PERIOD);
    Tween& SetEase(const AnimationCurve& curve);
    Tween& SetDelay(float seconds);
    // -1 loops for ever (and then never completes).
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    // The duration argument becomes units per second.
    Tween& SetSpeedBased(bool speedBased = true);
    // Real time, unaffected by the time scale.
    Tween& SetUpdate(bool independentOfTimeScale);
    Tween& SetAutoKill(bool autoKill);
    Tween& SetTarget(Object* target);
    Tween& SetId(std::string id);
    // End value relative to the start value.
    Tween& SetRelative(bool relative = true);
    // Plays from the end value to the current one; applies the end value at once.
    Tween& From();
    Tween& OnComplete(std::function<void()> callback);
    Tween& OnStepComplete(std::function<void()> callback);
    Tween& OnUpdate(std::function<void()> callback);
    Tween& OnKill(std::function<void()> callback);
    // Path tweens: face the point this fraction of the path ahead (minimum 0.0001).
    Tween& SetLookAt(float lookAhead);

    void Pause();
    void Play();
    void Restart();
    // Jumps to the end (firing the completion callback) when complete is true.
    void Kill(bool complete = false);
    void Complete();

private:
    TweenState* State() const;
    std::uint64_t id_ = 0;
};

}  // namespace engine
