// The program around the engine, as phases a host drives: Configure reads the command line into what
// to build, Wire builds it, Step runs one frame, Shutdown ends the run. Run is the desktop's host: it
// calls Step with its own pacing; a browser would call Step once per animation frame instead.
#pragma once

#include <memory>

#include "app/CommandLine.h"

namespace engine {
struct InputFrame;
}

namespace trailtown {

class App {
public:
    explicit App(Options options);
    ~App();
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    // The log file, headless or not, the data folder, the random seed, the replay and the ad settings.
    // False when one of them cannot be used; ExitCode() then says how to exit.
    bool Configure();
    // After Configure: the video source, types, world, SDK vendors, ad overlay, bot, links and the first
    // scene, then the device (a window or offscreen), renderer, haptics and audio. False when something
    // cannot be built (ExitCode()).
    bool Wire();
    // One frame: window events, input (the player's, a replay's or the bot's), the world's step with its
    // draw and present. False when the run is over; the world was not stepped then. No pacing: the host
    // chooses when the next frame comes.
    bool Step();
    // The desktop's host: Step until it says stop, paced to the target frame rate in a window and in
    // headless runs without a bound.
    void Run();
    // The host's pause and resume (a hidden page, an app sent to the background): the components hear
    // OnApplicationPause once per change; the first frame after a resume does not count the time away.
    // Nothing before Wire.
    void Pause(bool paused);
    // After the last Step: quit events, the screenshot, the input recording and the saved progress.
    // Returns the process exit code.
    int Shutdown();
    // The exit code of a failed Configure() or Wire().
    int ExitCode() const { return exitCode_; }
    // For a host that runs many frames per display refresh (the browser's bot run): every later Step
    // advances by the headless run's fixed frame time instead of the clock's, so the run is the
    // headless one frame for frame.
    void UseFixedFrameTime() { fixedFrameTime_ = true; }
    // Whether the frames that follow are drawn and presented; the world steps the same either way.
    void SetDrawing(bool on) { drawing_ = on; }
    long long FramesDrawn() const { return framesDrawn_; }

private:
    struct State;
    void WireVideo();
    bool WireWorld();
    void WireDevices();
    // False when the run ends before the world steps (a closed window, the end of the replay).
    bool ReadInput(engine::InputFrame& input);
    void DrawFrame();
    void Pace();

    Options options_;
    int exitCode_ = 0;
    bool fixedFrameTime_ = false;
    bool drawing_ = true;
    long long framesDrawn_ = 0;
    std::unique_ptr<State> s_;
};

}  // namespace trailtown
