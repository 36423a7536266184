/*
 * Opens SDL_mixer at run time and offers its functions as a table of pointers. Load does the
 * binding once and keeps either the table or the error text. LoadMixer passes on either result for
 * callers that can cope with a failure, while Mix expects success.
 */
#include "engine/audio/MixerLibrary.h"

#include <cassert>
#include <memory>

#include "engine/core/SharedLibrary.h"

namespace engine::audio_internal {
namespace {

constexpr const char* MIXER_LIBRARY = "libSDL2_mixer-2.0.so.0";

struct Loaded {
    std::unique_ptr<MixerApi> api;
    std::string error;
};

// C++ runs the static's initializer once and makes other threads wait for it, so the binding needs
// no lock of its own.
const Loaded& Load() {
    // Never destroyed: clips may still free their samples during static teardown.
    static const Loaded* loaded = [] {
        auto* result = new Loaded();
        // Filled on its own and moved into the result only if binding succeeded, so a half-filled
        // table is never handed out.
        auto api = std::make_unique<MixerApi>();
        SymbolBinder bind;
        bind.Library(MIXER_LIBRARY)
            .Bind(api->openAudioDevice, TRAILTOWN_LIBRARY_FUNCTION(Mix_OpenAudioDevice))
            .Bind(api->querySpec, TRAILTOWN_LIBRARY_FUNCTION(Mix_QuerySpec))
            .Bind(api->closeAudio, TRAILTOWN_LIBRARY_FUNCTION(Mix_CloseAudio))
            .Bind(api->allocateChannels, TRAILTOWN_LIBRARY_FUNCTION(Mix_AllocateChannels))
            .Bind(api->reserveChannels, TRAILTOWN_LIBRARY_FUNCTION(Mix_ReserveChannels))
            .Bind(api->masterVolume, TRAILTOWN_LIBRARY_FUNCTION(Mix_MasterVolume))
            .Bind(api->volume, TRAILTOWN_LIBRARY_FUNCTION(Mix_Volume))
            .Bind(api->playChannel, TRAILTOWN_LIBRARY_FUNCTION(Mix_PlayChannel))
            .Bind(api->haltChannel, TRAILTOWN_LIBRARY_FUNCTION(Mix_HaltChannel))
            .Bind(api->playing, TRAILTOWN_LIBRARY_FUNCTION(Mix_Playing))
            .Bind(api->loadWavRw, TRAILTOWN_LIBRARY_FUNCTION(Mix_LoadWAV_RW))
            .Bind(api->freeChunk, TRAILTOWN_LIBRARY_FUNCTION(Mix_FreeChunk));
        if (bind.Ok())
            result->api = std::move(api);
        else
            result->error = bind.Error();
        return result;
    }();
    return *loaded;
}

}  // namespace

// The error may be null, and it is left untouched on success.
const MixerApi* LoadMixer(std::string* error) {
    const Loaded& loaded = Load();
    if (!loaded.api && error) *error = loaded.error;
    return loaded.api.get();
}

// Callers must already know that loading succeeded: the assert is gone in builds with NDEBUG.
const MixerApi& Mix() {
    const MixerApi* api = Load().api.get();
    assert(api && "SDL_mixer used before a device opened");
    return *api;
}

}  // namespace engine::audio_internal
