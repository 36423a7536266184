/*
 * Runs the splash as one coroutine begun in Start. The fades run alongside it, so its own waits
 * set the pace, and the scene change comes last.
 */
#include "sdk/splash/SplashSequence.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Reflection.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiFade.h"
#include "sdk/splash/SplashScreen.h"

namespace Brisko {
namespace {

// NaN and infinity become 0, since clamp would let NaN through to the waits.
float Seconds(float s) {
    return std::isfinite(s) ? std::clamp(s, 0.0f, 60.0f) : 0.0f;
}

}  // namespace

void SplashSequence::Start() {
    StartCoroutine(Run());
}

engine::Routine SplashSequence::Run() {
    if (auto* group = logos.Get()) {
        group->alpha = 0;
        engine::ui::FadeTo(group, 1, Seconds(fadeInSeconds));
    }
    // Covers the fade-in and the hold together: 0.25 + 1.25 = 1.5 seconds by default.
    co_await engine::WaitForSecondsRealtime{Seconds(fadeInSeconds) + Seconds(holdSeconds)};
    if (auto* group = logos.Get()) engine::ui::FadeTo(group, 0, Seconds(fadeOutSeconds));
    co_await engine::WaitForSecondsRealtime{Seconds(fadeOutSeconds)};
    if (SplashScreen* screen = splash.Get()) screen->TransferToGameScene();
}

void SplashSequence::Reflect(engine::Reflector<SplashSequence>& r) {
    r.Field("splash", &SplashSequence::splash)
        .Field("logos", &SplashSequence::logos)
        .Field("fadeInSeconds", &SplashSequence::fadeInSeconds)
        .Field("holdSeconds", &SplashSequence::holdSeconds)
        .Field("fadeOutSeconds", &SplashSequence::fadeOutSeconds);
}

}  // namespace Brisko
