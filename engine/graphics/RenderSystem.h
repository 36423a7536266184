// Puts the scene on screen: the main camera's view of every enabled MeshRenderer, then the UI.
#pragma once

#include <vector>

#include "engine/core/World.h"
#include "engine/render/Renderer.h"

namespace engine {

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

    // Submits the frame's 3D part (camera, lighting, meshes, blob shadows) to the renderer.
    void SubmitScene(Renderer& renderer);
    Color clearColor = Color::FromHex(0x9FD8E8);

private:
    std::vector<MeshRenderer*> renderers_;
    std::vector<ParticleSystem*> particles_;
    std::shared_ptr<Material> particleMaterial_;
    std::shared_ptr<Mesh> shadowMesh_;
    std::shared_ptr<Material> shadowMaterial_;
};

}  // namespace engine
