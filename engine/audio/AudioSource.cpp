/*
 * Lets scene objects play sounds through one shared mixer, and keeps the listener's output, volume
 * and clip cache in a single static state. SetClip stops the old sound and fetches the new clip,
 * Play starts it and notes the time, and Stop ends it and forgets the voice handle. With no output
 * set, IsPlaying works from the clock and the clip's length instead of asking the mixer.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/audio/AudioClipCache.h"
#include "engine/core/Content.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

struct ListenerState {
    AudioMixer* mixer = nullptr;
    float volume = 1;
    AudioClipCache cache;
};

ListenerState& L() {
    static ListenerState s;
    return s;
}

}  // namespace

void AudioListener::SetOutput(AudioMixer* mixer) {
    L().mixer = mixer;
    // Passes on the stored volume, so one chosen before there was a mixer still takes effect.
    if (mixer) mixer->SetMasterVolume(L().volume);
}
AudioMixer* AudioListener::Output() {
    return L().mixer;
}
float AudioListener::Volume() {
    return L().volume;
}
void AudioListener::SetVolume(float v) {
    L().volume = std::clamp(v, 0.0f, 1.0f);
    if (L().mixer) L().mixer->SetMasterVolume(L().volume);
}

void AudioSource::Awake() {
    SetClip(clip);
    if (playOnAwake) Play();
}

void AudioSource::SetClip(const std::string& name) {
    // Must come first, while voice_ still names the old sound.
    Stop();
    clip = name;
    // Names only: a clip never comes from outside the content folder.
    loaded_ = name.empty() || name.find('/') != std::string::npos
                  ? nullptr
                  : L().cache.Get(Content::Path("audio/" + name));
}

void AudioSource::Play() {
    if (!loaded_) return;
    playing_ = true;
    startedAt_ = Time::RealtimeSinceStartupAsDouble();
    // Handing back the previous handle restarts this source's own voice if it is still sounding,
    // so repeated calls do not pile up copies.
    if (AudioMixer* m = L().mixer) {
        if (music)
            voice_ = m->PlayMusic(loaded_, volume);
        else
            voice_ = m->Play(loaded_, volume, loop, voice_);
    }
}

void AudioSource::Stop() {
    if (playing_ && L().mixer) {
        if (music)
            L().mixer->StopMusic();
        else
            L().mixer->Stop(voice_);
    }
    playing_ = false;
    voice_ = {};
}

bool AudioSource::IsPlaying() const {
    // Play sets playing_ only with a clip loaded, and SetClip stops before replacing it, so
    // loaded_ is not null below.
    if (!playing_) return false;
    if (AudioMixer* m = L().mixer) return music ? true : m->IsPlaying(voice_);
    return loop || music || Time::RealtimeSinceStartupAsDouble() - startedAt_ < loaded_->Length();
}

void AudioSource::SetVolume(float v) {
    volume = std::clamp(v, 0.0f, 1.0f);
    // The music voice too: silencing the music is a volume change, not a stop.
    if (playing_ && L().mixer) L().mixer->SetVolume(voice_, volume);
}

void AudioSource::OnDisable() {
    Stop();
}
void AudioSource::OnDestroy() {
    Stop();
}

void RegisterAudioTypes() {
    Registry::RegisterComponent<AudioSource>("AudioSource");
}

}  // namespace engine
