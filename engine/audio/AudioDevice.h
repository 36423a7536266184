// The sound output: opens SDL audio and SDL_mixer, and owns the voices. Audio is optional: when no
// device can be opened the game runs silently and every mixer call does nothing.
#pragma once

#include <string>

#include "engine/audio/AudioMixer.h"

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
};

class AudioDevice {
public:
    AudioDevice() = default;
    ~AudioDevice() { Close(); }
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    // Uses SDL_AUDIODRIVER or SDL's own choice, falling back to "dummy". False only when nothing at all
    // opens (logged); only one device can be open at a time in a process. With openOnFirstSound, true
    // and nothing opened yet: the first Play or PlayMusic of Mixer() opens it (or logs why not).
    bool Open(const AudioDeviceOptions& options = {});
    void Close();

    bool IsOpen() const { return open; }
    // Set up with openOnFirstSound and no sound played yet.
    bool IsWaitingForFirstSound() const { return waiting; }
    // True when sound reaches a real output (a speaker, or the file of the "disk" driver).
    bool HasOutput() const { return open && driver != "dummy"; }
    const std::string& Driver() const { return driver; }
    // Output format while open: 16-bit signed samples, interleaved.
    int Frequency() const { return frequency; }
    int Channels() const { return channels; }

    AudioMixer& Mixer() { return mixer; }

private:
    AudioMixer mixer;
    bool open = false;
    bool waiting = false;
    std::string driver;
    int frequency = 0;
    int channels = 0;
};

}  // namespace engine
