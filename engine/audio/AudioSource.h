// A sound on a scene object: a clip from content/audio, its volume and loop flag. Play restarts from
// the beginning. Without an audio device (tests, some headless runs) a source still keeps time, so
// IsPlaying reads as it would with sound: until the clip's length has passed, or for ever when looping.
#pragma once

#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Component.h"
#include "engine/core/Reflection.h"

namespace engine {

class AudioSource : public Component {
public:
    std::string clip;  // file name under content/audio, e.g. "click.wav"
    float volume = 1;
    bool loop = false;
    bool playOnAwake = false;
    bool music = false;  // plays on the music voice

    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;

    void Play();
    void Stop();
    bool IsPlaying() const;
    void SetVolume(float v);
    // Replaces the clip (stops what was playing).
    void SetClip(const std::string& name);

    static void Reflect(Reflector<AudioSource>& r) {
        r.Field("clip", &AudioSource::clip)
            .Field("volume", &AudioSource::volume)
            .Field("loop", &AudioSource::loop)
            .Field("playOnAwake", &AudioSource::playOnAwake)
            .Field("music", &AudioSource::music);
    }

private:
    std::shared_ptr<AudioClip> loaded_;
    VoiceHandle voice_;
    bool playing_ = false;
    double startedAt_ = 0;
};

// The whole game's loudness and where sources play (the app sets the mixer of the open device).
class AudioListener {
public:
    static void SetOutput(AudioMixer* mixer);
    static AudioMixer* Output();
    static float Volume();
    static void SetVolume(float v);
};

void RegisterAudioTypes();

}  // namespace engine
