// Stand-in for a particle effect until the engine has one: Play shows the effect's object and pops
// its child pieces outwards, Stop hides nothing (a spent burst fades by itself), IsPlaying tells
// which of the two was asked last. Effects that follow the pointer only need Play/Stop and a position.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Reflection.h"

namespace trailtown {

class ParticleEffect : public engine::Component {
public:
    bool playOnAwake = false;
    float duration = 0.6f;  // one burst
    float spread = 0.6f;    // how far the pieces fly

    void Awake() override;

    void Play();
    void Stop();
    bool IsPlaying() const { return playing_; }
    int PlayCount() const { return playCount_; }

    static void Reflect(engine::Reflector<ParticleEffect>& r) {
        r.Field("playOnAwake", &ParticleEffect::playOnAwake)
            .Field("duration", &ParticleEffect::duration)
            .Field("spread", &ParticleEffect::spread);
    }

private:
    bool playing_ = false;
    int playCount_ = 0;
};

}  // namespace trailtown
