// Voices that play clips: 16 for effects plus one reserved for looping music, and a master volume.
// Main thread only. Every call is safe, and does nothing, while no device is open. No SDL_mixer callbacks
// are hooked: ended voices are found by asking SDL_mixer, so none of our state is touched on the audio
// thread.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

class AudioClip;

// Names one playback. Once that playback ends or is replaced, the handle simply stops matching:
// it never reaches a later sound that happens to reuse the same voice.
struct VoiceHandle {
    int voice = -1;
    std::uint64_t id = 0;

    bool Valid() const { return id != 0; }
    bool operator==(const VoiceHandle&) const = default;
};

class AudioMixer {
public:
    static constexpr int EFFECT_VOICES = 16;

    AudioMixer() = default;
    AudioMixer(const AudioMixer&) = delete;
    AudioMixer& operator=(const AudioMixer&) = delete;

    // Volume is 0..1. Passing the handle of a sound that is still playing restarts that voice from the
    // beginning (with the given clip, volume and loop) and returns the same handle; otherwise a free voice
    // is used, or the oldest non-looping one is taken over. Invalid handle when nothing can play.
    VoiceHandle Play(const std::shared_ptr<AudioClip>& clip, float volume = 1.0f, bool loop = false,
                     VoiceHandle restart = {});
    void Stop(VoiceHandle handle);
    bool IsPlaying(VoiceHandle handle) const;
    void SetVolume(VoiceHandle handle, float volume);

    // Loops on the music voice. Asking again for the music already playing keeps it going (volume updated)
    // instead of restarting it.
    VoiceHandle PlayMusic(const std::shared_ptr<AudioClip>& clip, float volume = 1.0f);
    void StopMusic();
    VoiceHandle Music() const;

    // Scales every voice, including ones already playing. Kept across device reopenings.
    void SetMasterVolume(float volume);
    float MasterVolume() const { return masterVolume; }

    void StopAll();
    int PlayingCount() const;

private:
    friend class AudioDevice;
    void Attach();
    void Detach();

    struct Voice {
        std::uint64_t id = 0;
        std::uint64_t started = 0;
        bool loop = false;
        // Keeps the samples alive while they may still be playing.
        std::shared_ptr<AudioClip> clip;
    };

    // Set by a device that opens when the first sound plays; run (once) by the first Play or PlayMusic.
    std::function<void()> openOnFirstSound;
    void OpenIfWaiting();

    bool Owns(VoiceHandle handle) const;
    int PickEffectVoice() const;
    VoiceHandle Start(int voice, const std::shared_ptr<AudioClip>& clip, float volume, bool loop,
                      std::uint64_t id);

    std::vector<Voice> voices;  // empty while detached; index 0 is the music voice
    float masterVolume = 1.0f;
    std::uint64_t nextId = 1;
    std::uint64_t nextStart = 1;
};

}  // namespace engine
