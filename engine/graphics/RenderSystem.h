// Puts the scene on screen: the main camera's view of every enabled MeshRenderer, then the UI.
// The screen is cleared to the last enabled Backdrop, else the main camera's background colour.
#pragma once

#include <vector>

#include "engine/core/World.h"
#include "engine/render/Renderer.h"

namespace engine {

class Backdrop;
class MeshRenderer;
class ParticleSystem;

class RenderSystem : public EngineSystem {
public:
    static RenderSystem* Current();

    void Add(MeshRenderer* r);
    void Remove(MeshRenderer* r);
    int Count() const { return static_cast<int>(renderers_.size()); }
    void AddParticles(ParticleSystem* p);
    void RemoveParticles(ParticleSystem* p);
    void AddBackdrop(Backdrop* b);
    void RemoveBackdrop(Backdrop* b);

    // What BeginFrame clears to: the backdrop, else the main camera's background, else clearColor.
    Color ClearColor(const Lighting& lighting) const;

    // Submits the frame's 3D part (camera, lighting, meshes, blob shadows) to the renderer.
    void SubmitScene(Renderer& renderer);
    Color clearColor = Color::FromHex(0x9FD8E8);  // with no camera

private:
    std::vector<MeshRenderer*> renderers_;
    std::vector<ParticleSystem*> particles_;
    std::vector<Backdrop*> backdrops_;  // in the order they were enabled
    std::shared_ptr<Material> particleMaterial_;
    std::shared_ptr<Mesh> shadowMesh_;
    std::shared_ptr<Material> shadowMaterial_;
};

}  // namespace engine
