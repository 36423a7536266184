/*
 * Resolves a handle's id to the live tween state on each call, so a handle holds no pointer and
 * can outlive its tween. State() gives null without a current system or when the tween is unknown
 * or killed; the queries then answer false or 0 and the setters change nothing. Most setters just
 * store values for TweenSystem to read later, but From acts at once.
 */
#include "engine/tween/Tween.h"

#include "engine/core/Assert.h"
#include "engine/tween/TweenSystem.h"

namespace engine {

TweenState* Tween::State() const {
    TweenSystem* sys = TweenSystem::Current();
    return sys ? sys->Find(id_) : nullptr;
}

bool Tween::IsActive() const {
    return State() != nullptr;
}
bool Tween::IsPlaying() const {
    TweenState* s = State();
    // playing stays set when a tween completes, so both flags count. A tween still waiting out its
    // delay is reported as playing.
    return s && s->playing && !s->complete;
}
bool Tween::IsComplete() const {
    TweenState* s = State();
    return s && s->complete;
}
float Tween::Duration() const {
    TweenState* s = State();
    return s ? s->duration : 0;
}
float Tween::Elapsed() const {
    TweenState* s = State();
    return s ? s->elapsed : 0;
}
int Tween::CompletedLoops() const {
    TweenState* s = State();
    return s ? s->completedLoops : 0;
}

// Braces do not protect commas in a macro argument, so a body must keep its commas inside
// parentheses.
#define TWEEN_SET(body)                \
    if (TweenState* s = State()) body; \
    return *this

Tween& Tween::SetEase(Ease ease, float overshootOrAmplitude, float period) {
    TWEEN_SET({
        s->ease = ease == Ease::Unset ? DEFAULT_EASE : ease;
        s->overshoot = overshootOrAmplitude;
        s->period = period;
        s->useCurve = false;
    });
}
Tween& Tween::SetEase(const AnimationCurve& curve) {
    TWEEN_SET({
        s->curve = curve;
        s->useCurve = true;
        s->ease = Ease::INTERNAL_Custom;
    });
}
Tween& Tween::SetDelay(float seconds) {
    // NaN fails the comparison and becomes 0, like a negative delay.
    TWEEN_SET(s->delay = seconds > 0 ? seconds : 0);
}
Tween& Tween::SetLoops(int loops, LoopType type) {
    TWEEN_SET({
        s->loops = loops < 0 ? -1 : (loops == 0 ? 1 : loops);
        s->loopType = type;
    });
}
Tween& Tween::SetSpeedBased(bool speedBased) {
    TWEEN_SET(s->speedBased = speedBased);
}
Tween& Tween::SetUpdate(bool independent) {
    TWEEN_SET(s->independent = independent);
}
Tween& Tween::SetAutoKill(bool autoKill) {
    TWEEN_SET(s->autoKill = autoKill);
}
Tween& Tween::SetTarget(Object* target) {
    TRAILTOWN_ASSERT(!target || Object::Exists(target), "a tween's target set to a destroyed object");
    TWEEN_SET({
        s->target = Ref<Object>(target);
        s->hasTarget = target != nullptr;
    });
}
Tween& Tween::SetId(std::string id) {
    TWEEN_SET(s->stringId = std::move(id));
}
Tween& Tween::SetRelative(bool relative) {
    TWEEN_SET(s->relative = relative);
}
// A second call does nothing because `from` is already set. If the target is gone, the tween is
// marked killed here and its end value is not applied.
Tween& Tween::From() {
    TWEEN_SET({
        if (!s->from && s->applyFromStart && !TweenSystem::DropIfTargetGone(*s)) {
            s->from = true;
            s->applyFromStart();
        }
    });
}
Tween& Tween::OnComplete(std::function<void()> cb) {
    TWEEN_SET(s->onComplete = std::move(cb));
}
Tween& Tween::OnStepComplete(std::function<void()> cb) {
    TWEEN_SET(s->onStepComplete = std::move(cb));
}
Tween& Tween::OnUpdate(std::function<void()> cb) {
    TWEEN_SET(s->onUpdate = std::move(cb));
}
Tween& Tween::OnKill(std::function<void()> cb) {
    TWEEN_SET(s->onKill = std::move(cb));
}
Tween& Tween::SetLookAt(float lookAhead) {
    TWEEN_SET(s->lookAhead = lookAhead);
}

#undef TWEEN_SET

void Tween::Pause() {
    if (TweenState* s = State()) s->playing = false;
}
void Tween::Play() {
    if (TweenState* s = State()) s->playing = true;
}
void Tween::Restart() {
    if (TweenState* s = State()) TweenSystem::RestartState(*s);
}
void Tween::Kill(bool complete) {
    if (TweenState* s = State()) TweenSystem::KillState(*s, complete);
}
void Tween::Complete() {
    if (TweenState* s = State()) TweenSystem::CompleteState(*s);
}

}  // namespace engine
