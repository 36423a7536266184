/*
 * Simulates particles on the CPU and turns them into quads. Play starts a cycle with a burst,
 * Update moves and expires the live particles and emits more while playing, and BuildMesh writes
 * what is left into one mesh. Emit is the one place where particles are born, so the cap is
 * enforced there. Positions are in world space, so particles do not follow the object after birth.
 */
#include "engine/graphics/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/graphics/RenderSystem.h"
#include "engine/math/Mathf.h"

namespace engine {

void ParticleSystem::Reflect(Reflector<ParticleSystem>& r) {
    r.Field("playOnAwake", &ParticleSystem::playOnAwake)
        .Field("looping", &ParticleSystem::looping)
        .Field("duration", &ParticleSystem::duration)
        .Field("burstCount", &ParticleSystem::burstCount)
        .Field("emissionRate", &ParticleSystem::emissionRate)
        .Field("startLifetime", &ParticleSystem::startLifetime)
        .Field("startSpeed", &ParticleSystem::startSpeed)
        .Field("startSize", &ParticleSystem::startSize)
        .Field("spread", &ParticleSystem::spread)
        .Field("gravity", &ParticleSystem::gravity)
        .Field("startColor", &ParticleSystem::startColor)
        .Field("endColor", &ParticleSystem::endColor)
        .Field("maxParticles", &ParticleSystem::maxParticles);
}

void ParticleSystem::Awake() {
    if (playOnAwake) Play();
}

void ParticleSystem::OnEnable() {
    if (auto* s = RenderSystem::Current()) s->AddParticles(this);
}

void ParticleSystem::OnDisable() {
    if (auto* s = RenderSystem::Current()) s->RemoveParticles(this);
}

// Restarts the cycle and fires a new burst, but keeps particles that are still alive; call Clear
// first for an empty start.
void ParticleSystem::Play() {
    playing_ = true;
    cycleTime_ = 0;
    emitDebt_ = 0;
    Emit(burstCount);
}

void ParticleSystem::Stop() {
    playing_ = false;
}

void ParticleSystem::Clear() {
    particles_.clear();
}

void ParticleSystem::Emit(int count) {
    Vector3 origin = transform->GetPosition();
    Vector3 up = transform->Up();
    float cone = Mathf::Clamp(spread, 0.0f, 180.0f) * Mathf::DEG2RAD;
    // The cap counts live particles and the excess is dropped, not queued: with 490 alive and a
    // cap of 500, a burst of 20 adds 10.
    for (int i = 0; i < count && static_cast<int>(particles_.size()) < std::max(0, maxParticles); ++i) {
        // A direction inside the cone around up: tilt by a random angle, then turn about up.
        Vector3 side =
            Vector3::Cross(up, std::fabs(up.y) < 0.9f ? Vector3::Up() : Vector3::Right()).Normalized();
        // Picks the cosine evenly between 1 and cos(cone), which spreads directions evenly over
        // the cap; an even angle would crowd them around up. With spread 90 and a random value of
        // 0.5 the cosine is 0.5, a tilt of 60 degrees.
        float tilt = std::acos(1 - Random::Value() * (1 - std::cos(cone)));
        Quaternion turn = Quaternion::AngleAxis(Random::Range(0.0f, 360.0f), up);
        Vector3 dir = turn * (Quaternion::AngleAxis(tilt * Mathf::RAD2DEG, side) * up);
        float speed = startSpeed * Random::Range(0.6f, 1.0f);
        particles_.push_back({origin, dir * speed, 0, startLifetime * Random::Range(0.7f, 1.0f)});
    }
}

void ParticleSystem::Update() {
    float dt = Time::DeltaTime();
    for (Particle& p : particles_) {
        p.age += dt;
        p.velocity.y -= gravity * dt;
        p.position += p.velocity * dt;
    }
    // Removed before emitting, so the dead free their room under the cap. This runs even when
    // stopped, which lets the live ones finish.
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.life; });
    if (!playing_) return;
    cycleTime_ += dt;
    if (emissionRate > 0) {
        // Carries the fraction of a particle between frames. At 30 per second and 0.016 s the debt
        // goes 0.48, 0.96, 1.44: the third frame emits one and keeps 0.44.
        emitDebt_ += emissionRate * dt;
        int n = static_cast<int>(emitDebt_);
        emitDebt_ -= static_cast<float>(n);
        Emit(n);
    }
    if (cycleTime_ >= duration) {
        if (looping) {
            // Subtracting keeps the overshoot, so cycles don't drift: 1.01 with a duration of 1
            // goes on from 0.01.
            cycleTime_ -= duration;
            Emit(burstCount);
        } else {
            playing_ = false;
        }
    }
}

void ParticleSystem::BuildMesh(Vector3 right, Vector3 up) {
    MeshData& d = mesh_.Edit();
    d.Clear();
    float h = startSize * 0.5f;
    for (const Particle& p : particles_) {
        float t = p.life > 0 ? p.age / p.life : 1;
        Color c = Color::Lerp(startColor, endColor, t);
        Vector3 r = right * h, u = up * h;
        // Index of this quad's first corner, read before the corners are added; the second
        // particle gets 4 and the triangles 4,5,6 and 4,6,7.
        auto base = static_cast<uint32_t>(d.positions.size());
        d.positions.insert(d.positions.end(),
                           {p.position - r - u, p.position - r + u, p.position + r + u, p.position + r - u});
        d.uvs.insert(d.uvs.end(), {{0, 0}, {0, 1}, {1, 1}, {1, 0}});
        d.colors.insert(d.colors.end(), {c, c, c, c});
        d.indices.insert(d.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
}

}  // namespace engine
