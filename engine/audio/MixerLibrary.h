// The SDL_mixer functions the audio code calls, taken from the library when the first device opens:
// linked, it loads its decoders (FluidSynth with GLib, FLAC, MP3, Opus, Vorbis, module players) before
// the program's first line, for runs that never play a sound. Internal to engine_audio.
#pragma once

#include <SDL_mixer.h>

#include <string>

namespace engine::audio_internal {

struct MixerApi {
    decltype(&Mix_OpenAudioDevice) openAudioDevice = nullptr;
    decltype(&Mix_QuerySpec) querySpec = nullptr;
    decltype(&Mix_CloseAudio) closeAudio = nullptr;
    decltype(&Mix_AllocateChannels) allocateChannels = nullptr;
    decltype(&Mix_ReserveChannels) reserveChannels = nullptr;
    decltype(&Mix_MasterVolume) masterVolume = nullptr;
    decltype(&Mix_Volume) volume = nullptr;
    decltype(&Mix_PlayChannel) playChannel = nullptr;
    decltype(&Mix_HaltChannel) haltChannel = nullptr;
    decltype(&Mix_Playing) playing = nullptr;
    decltype(&Mix_LoadWAV_RW) loadWavRw = nullptr;
    decltype(&Mix_FreeChunk) freeChunk = nullptr;
};

// Loaded on the first call and kept until exit; later calls give the same table or the same failure,
// which names the library or the missing function. Any thread (a device may open on a thread of its
// own); the table never changes once loaded.
const MixerApi* LoadMixer(std::string* error);

// The table, for code that only runs while a device is open (so the library is loaded).
const MixerApi& Mix();

}  // namespace engine::audio_internal
