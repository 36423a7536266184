/*
 * Plays clips on SDL_mixer channels, keeping one Voice record per channel at the same index.
 * Attach sizes that table when a device opens and Detach empties it, so an empty table is how the
 * other methods know there is no device. Play and PlayMusic choose an index and then go through
 * Start, which sets the volume, starts the channel and writes the record. The handle Start returns
 * carries the record's id, and Stop, SetVolume and IsPlaying compare the two before they touch the
 * channel.
 */
#include "engine/audio/AudioMixer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/audio/AudioClip.h"
#include "engine/audio/MixerLibrary.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

using audio_internal::Mix;

constexpr int MUSIC_VOICE = 0;

// NaN counts as silence rather than reaching lround.
float Clamp01(float volume) {
    return volume > 0.0f ? std::min(volume, 1.0f) : 0.0f;
}

// Rounds to SDL_mixer's integer scale, where the maximum is 128: 0.5 gives 64, and 2.0 is clamped
// to 128. The clamp matters below zero too, since SDL_mixer takes a negative volume as a question
// and changes nothing.
int MixVolume(float volume) {
    return static_cast<int>(std::lround(Clamp01(volume) * MIX_MAX_VOLUME));
}

}  // namespace

void AudioMixer::Attach() {
    voices.assign(1 + EFFECT_VOICES, Voice{});
    Mix().allocateChannels(static_cast<int>(voices.size()));
    Mix().reserveChannels(1);
    // SDL_mixer applies it inside the mix, atomically, so playing voices follow at once.
    Mix().masterVolume(MixVolume(masterVolume));
}

void AudioMixer::Detach() {
    if (voices.empty()) return;
    // Halt before clearing: the records hold the clip references that keep the playing samples
    // alive.
    Mix().haltChannel(-1);
    voices.clear();
}

// Id 0 marks a free record, so a default handle never matches. The range check must come before
// the indexing, and it also fails while the table is empty. A sound that ends by itself leaves its
// id in place, so this can hold while IsPlaying does not.
bool AudioMixer::Owns(VoiceHandle handle) const {
    return handle.id != 0 && handle.voice >= 0 && handle.voice < static_cast<int>(voices.size()) &&
           voices[static_cast<size_t>(handle.voice)].id == handle.id;
}

bool AudioMixer::IsPlaying(VoiceHandle handle) const {
    return Owns(handle) && Mix().playing(handle.voice) != 0;
}

// Takes the lowest idle channel, or else the non-looping voice with the smallest start number. If
// all are busy and were started as 5, 3 (a loop) and 4, the voice numbered 4 is taken. Gives -1
// when only loops are left.
int AudioMixer::PickEffectVoice() const {
    int oldest = -1;
    for (int i = MUSIC_VOICE + 1; i < static_cast<int>(voices.size()); ++i) {
        if (!Mix().playing(i)) return i;
        const Voice& v = voices[static_cast<size_t>(i)];
        // Loops are never taken over: their owner expects them to go on until stopped.
        if (!v.loop && (oldest < 0 || v.started < voices[static_cast<size_t>(oldest)].started)) oldest = i;
    }
    return oldest;
}

VoiceHandle AudioMixer::Start(int voice, const std::shared_ptr<AudioClip>& clip, float volume, bool loop,
                              std::uint64_t id) {
    Mix_Chunk* chunk = clip->Chunk();
    if (!chunk) return {};
    Voice& v = voices[static_cast<size_t>(voice)];
    // Volume first, so the first samples already play at the new level.
    Mix().volume(voice, MixVolume(volume));
    if (Mix().playChannel(voice, chunk, loop ? -1 : 0) < 0) {
        Log::Error("audio: cannot play " + clip->Path() + ": " + SDL_GetError());
        v = Voice{};
        return {};
    }
    // The old record's clip is released only here, once the channel has moved on to the new chunk.
    // An id of 0 asks for a new number, while a restart passes its own so that the caller's handle
    // still matches.
    v = Voice{id != 0 ? id : nextId++, nextStart++, loop, clip};
    return {voice, v.id};
}

void AudioMixer::OpenIfWaiting() {
    if (!voices.empty() || !openOnFirstSound) return;
    // Once only: a device that did not open is not retried on every later sound.
    auto open = std::move(openOnFirstSound);
    // Cleared by hand because a moved-from std::function is left in an unspecified state, and
    // before open() runs so that a nested call finds nothing to do.
    openOnFirstSound = nullptr;
    open();
}

VoiceHandle AudioMixer::Play(const std::shared_ptr<AudioClip>& clip, float volume, bool loop,
                             VoiceHandle restart) {
    if (!clip) return {};
    OpenIfWaiting();
    if (voices.empty()) return {};
    // A handle whose sound has ended falls through to a fresh voice and gets a new id.
    if (IsPlaying(restart)) return Start(restart.voice, clip, volume, loop, restart.id);
    const int voice = PickEffectVoice();
    if (voice < 0) {
        Log::Warning("audio: every voice is busy with a loop; not playing " + clip->Path());
        return {};
    }
    return Start(voice, clip, volume, loop, 0);
}

void AudioMixer::Stop(VoiceHandle handle) {
    if (!Owns(handle)) return;
    Mix().haltChannel(handle.voice);
    voices[static_cast<size_t>(handle.voice)] = Voice{};
}

void AudioMixer::SetVolume(VoiceHandle handle, float volume) {
    if (Owns(handle)) Mix().volume(handle.voice, MixVolume(volume));
}

VoiceHandle AudioMixer::PlayMusic(const std::shared_ptr<AudioClip>& clip, float volume) {
    if (!clip) return {};
    OpenIfWaiting();
    if (voices.empty()) return {};
    const VoiceHandle current = Music();
    if (voices[MUSIC_VOICE].clip == clip && IsPlaying(current)) {
        SetVolume(current, volume);
        return current;
    }
    return Start(MUSIC_VOICE, clip, volume, true, 0);
}

void AudioMixer::StopMusic() {
    Stop(Music());
}

VoiceHandle AudioMixer::Music() const {
    if (voices.empty() || voices[MUSIC_VOICE].id == 0) return {};
    return {MUSIC_VOICE, voices[MUSIC_VOICE].id};
}

void AudioMixer::SetMasterVolume(float volume) {
    masterVolume = Clamp01(volume);
    if (!voices.empty()) Mix().masterVolume(MixVolume(masterVolume));
}

void AudioMixer::StopAll() {
    if (voices.empty()) return;
    Mix().haltChannel(-1);
    for (Voice& v : voices)
        v = Voice{};
}

int AudioMixer::PlayingCount() const {
    int count = 0;
    for (int i = 0; i < static_cast<int>(voices.size()); ++i)
        count += Mix().playing(i) != 0;
    return count;
}

}  // namespace engine
