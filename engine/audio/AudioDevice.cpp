#include "engine/audio/AudioDevice.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <thread>

#include "engine/audio/MixerLibrary.h"
#include "engine/audio/MixerSession.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

// SDL_mixer keeps one global mixer. Set from the start of a background opening.
bool anyOpen = false;

std::function<void()>& BeforeBackgroundOpen() {
    static std::function<void()> hook;
    return hook;
}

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

struct AudioDevice::Opening {
    AudioDeviceOptions options;
    std::thread thread;  // none when polled
    std::function<void()> before;
    // Written by the thread before it sets done; read once done is seen.
    bool opened = false;
    std::string error;
    std::atomic<bool> done{false};
};

AudioDevice::AudioDevice() = default;

AudioDevice::~AudioDevice() {
    Close();
}

void AudioDevice::SetBeforeBackgroundOpenForTests(std::function<void()> hook) {
    BeforeBackgroundOpen() = std::move(hook);
}

bool AudioDevice::Open(const AudioDeviceOptions& requested) {
    if (open || waiting || opening) return true;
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
    if (options.openInBackground && !options.headless) {
        // Only the system's driver goes to the thread: SDL's hints are not safe to change off the main
        // thread, and the dummy fallback needs one (it opens in well under a millisecond).
        anyOpen = true;
        opening = std::make_unique<Opening>();
        opening->options = options;
        opening->before = BeforeBackgroundOpen();
        if (options.threading == ThreadingMode::Polled) return true;
        opening->thread = std::thread([o = opening.get()] {
            OpenSystemDevice(*o);
            // SDL keeps its error text per thread and frees it only on request for threads it did not make.
            SDL_TLSCleanup();
            o->done.store(true, std::memory_order_release);
        });
        return true;
    }
    std::string error;
    const audio_internal::MixerApi* mix = audio_internal::LoadMixer(&error);
    const bool opened = mix && !options.headless && TryOpen(*mix, nullptr, options, error);
    return FinishOpening(opened, options, std::move(error));
}

void AudioDevice::OpenSystemDevice(Opening& o) {
    if (o.before) o.before();
    const audio_internal::MixerApi* mix = audio_internal::LoadMixer(&o.error);
    o.opened = mix && TryOpen(*mix, nullptr, o.options, o.error);
}

void AudioDevice::Update() {
    if (!opening) return;
    if (!opening->thread.joinable()) {
        OpenSystemDevice(*opening);
    } else {
        if (!opening->done.load(std::memory_order_acquire)) return;
        opening->thread.join();
    }
    std::unique_ptr<Opening> done = std::move(opening);
    anyOpen = false;
    FinishOpening(done->opened, done->options, std::move(done->error));
}

bool AudioDevice::FinishOpening(bool opened, const AudioDeviceOptions& options, std::string error) {
    const audio_internal::MixerApi* mix = audio_internal::LoadMixer(nullptr);
    if (!mix) {
        Log::Error("audio: cannot open audio at all (" + error + "); running without sound");
        return false;
    }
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
    if (opening) {
        if (opening->thread.joinable()) opening->thread.join();
        if (opening->opened) {
            audio_internal::Mix().closeAudio();
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
        }
        opening.reset();
        anyOpen = false;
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
