// Particle effects: a burst or a looping stream of soft sprites that fly, fall and fade. Simulated on
// scaled time in Update; drawn by the RenderSystem as camera-facing quads in one dynamic mesh.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Reflection.h"
#include "engine/render/Mesh.h"

namespace engine {

class ParticleSystem : public Component {
public:
    bool playOnAwake = true;
    bool looping = false;
    float duration = 1;      // seconds of emission per cycle
    int burstCount = 20;     // particles at the start of each cycle
    float emissionRate = 0;  // more particles per second while emitting
    float startLifetime = 0.8f;
    float startSpeed = 3;
    float startSize = 0.25f;
    float spread = 45;  // degrees around the object's up axis; 180 for every direction
    float gravity = 4;  // downwards, units per second squared
    Color startColor = Color::White();
    Color endColor = Color(1, 1, 1, 0);
    int maxParticles = 500;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    void Play();
    void Stop();  // no new particles; the live ones finish
    void Clear();
    bool IsPlaying() const { return playing_; }
    bool IsAlive() const { return playing_ || !particles_.empty(); }
    int ParticleCount() const { return static_cast<int>(particles_.size()); }

    // Camera-facing quads of the live particles (built by the renderer each frame).
    void BuildMesh(Vector3 cameraRight, Vector3 cameraUp);
    const Mesh& GetMesh() const { return mesh_; }

    static void Reflect(Reflector<ParticleSystem>& r);

private:
    struct Particle {
        Vector3 position, velocity;
        float age, life;
    };
    void Emit(int count);

    std::vector<Particle> particles_;
    Mesh mesh_{MeshData{}, MeshUsage::Dynamic};
    bool playing_ = false;
    float cycleTime_ = 0;
    float emitDebt_ = 0;
};

}  // namespace engine
