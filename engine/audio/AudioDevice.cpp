#include "engine/audio/AudioDevice.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>

#include "engine/audio/MixerLibrary.h"
#include "engine/audio/MixerSession.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

// SDL_mixer keeps one global mixer.
bool anyOpen = false;

// SDL's dummy driver mixes on a thread that sleeps a whole buffer at a time (up to two), and closing
// the device waits for that thread: with the usual 1024 frames a headless run spent ~60 ms of its
// exit there. Nothing is heard on the dummy driver, so a short buffer costs nothing else.
constexpr int DUMMY_BUFFER_FRAMES = 64;

// Null driver: whatever SDL_AUDIODRIVER names, or SDL's own pick.
bool TryOpen(const audio_internal::MixerApi& mix, const char* driver, const AudioDeviceOptions& options,
             std::string& error) {
    if (driver) SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, driver, SDL_HINT_OVERRIDE);
    const int init = SDL_InitSubSystem(SDL_INIT_AUDIO);
    if (driver) SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    if (init < 0) {
        error = SDL_GetError();
        return false;
    }
    const char* current = SDL_GetCurrentAudioDriver();
    const int frames = current && std::strcmp(current, "dummy") == 0
                           ? std::min(options.bufferFrames, DUMMY_BUFFER_FRAMES)
                           : options.bufferFrames;
    // 16-bit is fixed so the output format is always known; rate and channels may follow the hardware.
    if (mix.openAudioDevice(options.frequency, AUDIO_S16SYS, 2, frames, nullptr,
                            SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE) < 0) {
        error = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    return true;
}

// SDL accepts nonsense rates and then hangs on close, so those are replaced up front.
AudioDeviceOptions Checked(AudioDeviceOptions options) {
    const AudioDeviceOptions defaults;
    if (options.frequency < 8000 || options.frequency > 192000) {
        Log::Warning("audio: ignoring frequency " + std::to_string(options.frequency) + "; using " +
                     std::to_string(defaults.frequency));
        options.frequency = defaults.frequency;
    }
    if (options.bufferFrames < 64 || options.bufferFrames > 16384) {
        Log::Warning("audio: ignoring buffer of " + std::to_string(options.bufferFrames) + " frames; using " +
                     std::to_string(defaults.bufferFrames));
        options.bufferFrames = defaults.bufferFrames;
    }
    return options;
}

}  // namespace

bool AudioDevice::Open(const AudioDeviceOptions& requested) {
    if (open || waiting) return true;
    if (requested.openOnFirstSound) {
        AudioDeviceOptions now = requested;
        now.openOnFirstSound = false;
        waiting = true;
        mixer.openOnFirstSound = [this, now] {
            waiting = false;
            Open(now);
        };
        return true;
    }
    if (anyOpen) {
        Log::Error("audio: another audio device is already open");
        return false;
    }
    const AudioDeviceOptions options = Checked(requested);
    std::string error;
    const audio_internal::MixerApi* mix = audio_internal::LoadMixer(&error);
    if (!mix) {
        Log::Error("audio: cannot open audio at all (" + error + "); running without sound");
        return false;
    }
    bool opened = !options.headless && TryOpen(*mix, nullptr, options, error);
    if (!opened && !options.headless) {
        Log::Warning("audio: no sound output (" + error + "); using the silent dummy driver");
    }
    if (!opened) opened = TryOpen(*mix, "dummy", options, error);
    if (!opened) {
        Log::Error("audio: cannot open audio at all (" + error + "); running without sound");
        return false;
    }

    Uint16 format = 0;
    mix->querySpec(&frequency, &format, &channels);
    const char* current = SDL_GetCurrentAudioDriver();
    driver = current ? current : "";
    if (options.headless && driver != "dummy") {
        Log::Warning("audio: SDL audio was already running on " + driver + "; headless run is not silent");
    }
    open = true;
    anyOpen = true;
    audio_internal::BeginSession();
    mixer.Attach();
    Log::Info("audio: " + driver + " driver, " + std::to_string(frequency) + " Hz, " +
              std::to_string(channels) + " channels");
    return true;
}

void AudioDevice::Close() {
    if (waiting) {
        mixer.openOnFirstSound = nullptr;
        waiting = false;
    }
    if (!open) return;
    // Voices first: Mix_* channel calls are not safe once the mixer is closed.
    mixer.Detach();
    audio_internal::Mix().closeAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    audio_internal::EndSession();
    open = false;
    anyOpen = false;
    driver.clear();
    frequency = 0;
    channels = 0;
}

}  // namespace engine
