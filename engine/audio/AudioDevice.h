// The sound output: opens SDL audio and SDL_mixer, and owns the voices. Audio is optional: when no
// device can be opened the game runs silently and every mixer call does nothing.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/audio/AudioMixer.h"
#include "engine/core/ThreadingMode.h"

namespace engine {

struct AudioDeviceOptions {
    // For --headless runs: always SDL's "dummy" driver (the mix runs in real time, nothing is heard).
    bool headless = false;
    int frequency = 44100;
    // Frames per mix; smaller is lower latency but costs more wake-ups. The silent dummy driver uses
    // at most 64, so that closing it does not wait out a long buffer.
    int bufferFrames = 1024;
    // Opens when the first sound plays instead of now: a run that plays none never loads SDL_mixer or
    // starts a mixing thread (for --headless, where nothing is heard anyway).
    bool openOnFirstSound = false;
    // Opens the system's device on a thread of its own, so that a slow or missing one (a failed ALSA
    // open waits ~100 ms for SDL's device thread) holds up no frame; Update() finishes the opening.
    // Until then sounds are dropped, not kept for later. Headless runs open the dummy driver at once.
    bool openInBackground = false;
    // Polled, the background opening starts no thread: the first Update() does it, on the main thread
    // (that one frame waits for the device), and everything else is as threaded.
    ThreadingMode threading = ProgramThreadingMode();
};

class AudioDevice {
public:
    AudioDevice();
    ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    // Uses SDL_AUDIODRIVER or SDL's own choice, falling back to "dummy". False only when nothing at all
    // opens (logged); only one device can be open at a time in a process. With openOnFirstSound, true
    // and nothing opened yet: the first Play or PlayMusic of Mixer() opens it (or logs why not). With
    // openInBackground, true while the opening goes on.
    bool Open(const AudioDeviceOptions& options = {});
    // Waits for an opening in the background to end, then closes whatever it opened.
    void Close();
    // Main thread, once a frame: takes over a background opening once its thread is done (falling back
    // to the dummy driver as Open does). Returns at once otherwise.
    void Update();

    bool IsOpen() const { return open; }
    // Set up with openOnFirstSound and no sound played yet.
    bool IsWaitingForFirstSound() const { return waiting; }
    // Opening in the background and not yet taken over by Update().
    bool IsOpening() const { return opening != nullptr; }
    // True when sound reaches a real output (a speaker, or the file of the "disk" driver).
    bool HasOutput() const { return open && driver != "dummy"; }
    const std::string& Driver() const { return driver; }
    // Output format while open: 16-bit signed samples, interleaved.
    int Frequency() const { return frequency; }
    int Channels() const { return channels; }

    AudioMixer& Mixer() { return mixer; }

    // Tests: runs on the opening thread (polled: in Update) just before it opens the system's device, so
    // that a test can hold the opening up for as long as it likes. Set while no device is opening; empty
    // clears it.
    static void SetBeforeBackgroundOpenForTests(std::function<void()> hook);

private:
    struct Opening;
    // The system's driver, on the opening thread or, polled, in Update().
    static void OpenSystemDevice(Opening& opening);
    // The system's driver was tried (or skipped, headless): falls back to dummy and attaches the mixer.
    bool FinishOpening(bool opened, const AudioDeviceOptions& options, std::string error);

    AudioMixer mixer;
    std::unique_ptr<Opening> opening;
    bool open = false;
    bool waiting = false;
    std::string driver;
    int frequency = 0;
    int channels = 0;
};

}  // namespace engine
