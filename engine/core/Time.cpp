/*
 * Answers clock questions from the TimeState of the current World, or from a default one when
 * there is none, so callers read zeros and a scale of 1 instead of failing.
 */
#include "engine/core/Time.h"

#include "engine/core/World.h"

namespace engine {
namespace {
const TimeState& T() {
    static const TimeState none{};
    World* w = World::Current();
    return w ? w->time : none;
}
}  // namespace

float Time::DeltaTime() {
    // Inside FixedUpdate this is the fixed step, so the same movement code works in both kinds of
    // update.
    return T().inFixedStep ? T().fixedDeltaTime : T().deltaTime;
}
float Time::UnscaledDeltaTime() {
    return T().unscaledDeltaTime;
}
float Time::GetTime() {
    return static_cast<float>(T().inFixedStep ? T().fixedTime : T().time);
}
float Time::UnscaledTime() {
    return static_cast<float>(T().unscaledTime);
}
float Time::RealtimeSinceStartup() {
    return static_cast<float>(T().realtimeSinceStartup);
}
double Time::RealtimeSinceStartupAsDouble() {
    return T().realtimeSinceStartup;
}
float Time::TimeSinceLevelLoad() {
    return static_cast<float>(T().timeSinceLevelLoad);
}
float Time::FixedDeltaTime() {
    return T().fixedDeltaTime;
}
long long Time::FrameCount() {
    return T().frameCount;
}
float Time::GetTimeScale() {
    return T().timeScale;
}

void Time::SetTimeScale(float scale) {
    if (scale < 0) return;
    if (World* w = World::Current()) {
        // Step copies pendingTimeScale over timeScale, so a scale written to timeScale alone would
        // be lost next frame.
        w->time.pendingTimeScale = scale;
        // Readers in the same frame already see it, as game code expects after setting it.
        w->time.timeScale = scale;
    }
}

}  // namespace engine
