// Game clock of the running World: scaled and unscaled frame deltas, time since start and since the
// scene loaded, the time scale and the frame-rate cap. Values are fixed for the whole frame.
#pragma once

namespace engine {

struct TimeState {
    float deltaTime = 0;
    float unscaledDeltaTime = 0;
    double time = 0;
    double unscaledTime = 0;
    double realtimeSinceStartup = 0;
    double timeSinceLevelLoad = 0;
    float timeScale = 1;
    float pendingTimeScale = 1;
    float fixedDeltaTime = 0.02f;
    float maximumDeltaTime = 1.0f / 3.0f;
    bool inFixedStep = false;
    double fixedTime = 0;
    long long frameCount = 0;
    int targetFrameRate = -1;  // -1: uncapped
};

class Time {
public:
    static float DeltaTime();
    static float UnscaledDeltaTime();
    static float GetTime();
    static float UnscaledTime();
    static float RealtimeSinceStartup();
    static double RealtimeSinceStartupAsDouble();
    static float TimeSinceLevelLoad();
    static float FixedDeltaTime();
    static long long FrameCount();
    static float GetTimeScale();
    // Takes effect at the next frame; negative values are ignored.
    static void SetTimeScale(float scale);
};

}  // namespace engine
