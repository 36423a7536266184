/*
 * Keeps lists of the enabled renderers, particle systems and backdrops, and submits them to the
 * Renderer each frame. The lists hold plain pointers that the components add in OnEnable and
 * remove in OnDisable; they own nothing, so a component must be removed before it is destroyed.
 * SubmitScene sets the camera first, then submits particles, then meshes with their blob shadows.
 * The shadow and particle resources are made on the first call and reused.
 */
#include "engine/graphics/RenderSystem.h"

#include <algorithm>

#include "engine/camera/Camera.h"
#include "engine/core/Transform.h"
#include "engine/graphics/Backdrop.h"
#include "engine/graphics/MeshFilter.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/graphics/ParticleSystem.h"
#include "engine/render/Primitives.h"
#include "engine/render/ProceduralTextures.h"

namespace engine {

// Null when there is no current world, so callers check before using it.
RenderSystem* RenderSystem::Current() {
    World* w = World::Current();
    return w ? &w->GetSystem<RenderSystem>() : nullptr;
}

void RenderSystem::Add(MeshRenderer* r) {
    // Adding twice must not list a renderer twice, or it would be submitted twice a frame.
    if (std::find(renderers_.begin(), renderers_.end(), r) == renderers_.end()) renderers_.push_back(r);
}

void RenderSystem::Remove(MeshRenderer* r) {
    std::erase(renderers_, r);
}

void RenderSystem::AddParticles(ParticleSystem* p) {
    if (std::find(particles_.begin(), particles_.end(), p) == particles_.end()) particles_.push_back(p);
}

void RenderSystem::RemoveParticles(ParticleSystem* p) {
    std::erase(particles_, p);
}

void RenderSystem::AddBackdrop(Backdrop* b) {
    // Erasing first moves a backdrop that is added again to the back, where ClearColor takes the
    // one to show.
    std::erase(backdrops_, b);
    backdrops_.push_back(b);
}

void RenderSystem::RemoveBackdrop(Backdrop* b) {
    std::erase(backdrops_, b);
}

Color RenderSystem::ClearColor(const Lighting& lighting) const {
    if (!backdrops_.empty()) return backdrops_.back()->Shade(lighting);
    if (Camera* cam = Camera::Main()) return cam->backgroundColor;
    return clearColor;
}

void RenderSystem::SubmitScene(Renderer& renderer) {
    Camera* cam = Camera::Main();
    if (cam) {
        // The aspect must be set before ProjectionMatrix is read below. The max keeps a picture of
        // zero height from dividing by zero.
        cam->SetAspect(static_cast<float>(renderer.Width()) /
                       static_cast<float>(std::max(1, renderer.Height())));
        renderer.SetCamera(cam->ViewMatrix(), cam->ProjectionMatrix());
    }
    if (!shadowMesh_) {
        // A flat unit square: the glow texture is already round and clear at the corners, so two
        // triangles draw the same blob as a disc's many thin ones, which cost more to rasterise.
        MeshData square = Primitives::Plane();
        // Shrinks the plane to one unit, so the scale given to the shadow's matrix below is its
        // width in world units.
        for (Vector3& p : square.positions)
            p = p * 0.1f;
        shadowMesh_ = std::make_shared<Mesh>(std::move(square));
        shadowMaterial_ = std::make_shared<Material>();
        shadowMaterial_->mainTexture = Texture::FromImage(Procedural::RadialGlow(64, 1.5f));
        shadowMaterial_->color = Color(0, 0, 0, 0.28f);
        shadowMaterial_->lit = false;
        shadowMaterial_->surface = SurfaceType::Transparent;
        shadowMaterial_->sortOrder = -10;
    }
    if (!particleMaterial_) {
        particleMaterial_ = std::make_shared<Material>();
        particleMaterial_->mainTexture = Texture::FromImage(Procedural::RadialGlow(64, 2.0f));
        particleMaterial_->lit = false;
        particleMaterial_->surface = SurfaceType::Transparent;
        particleMaterial_->twoSided = true;
    }
    // Without a camera the quads are built on the world axes, and SetCamera is not called.
    Vector3 right = cam ? cam->transform->Right() : Vector3::Right();
    Vector3 up = cam ? cam->transform->Up() : Vector3::Up();
    for (ParticleSystem* p : particles_) {
        if (p->ParticleCount() == 0) continue;
        p->BuildMesh(right, up);
        // The identity matrix is right because BuildMesh already wrote world positions; the
        // object's own matrix would move them twice.
        renderer.Submit(p->GetMesh(), *particleMaterial_, Matrix4x4::Identity());
    }
    for (MeshRenderer* r : renderers_) {
        MeshFilter* f = r->Filter();
        // A renderer lacking a filter, mesh or material is skipped for this frame but stays
        // listed.
        if (!f || !f->sharedMesh || !r->sharedMaterial) continue;
        Matrix4x4 model = r->transform->LocalToWorldMatrix();
        renderer.Submit(*f->sharedMesh, *r->sharedMaterial, model);
        if (r->castShadow) {
            Vector3 p = r->transform->GetPosition();
            Vector3 s = r->transform->GetLossyScale();
            // Sized by the larger horizontal scale: a scale of (2, 1, 3) gives a 3.3 unit square.
            // It lies flat at height 0.02 whatever the object's height or rotation.
            float size = std::max(s.x, s.z) * 1.1f;
            renderer.Submit(*shadowMesh_, *shadowMaterial_,
                            Matrix4x4::TRS({p.x, 0.02f, p.z}, Quaternion::Identity(), {size, 1, size}));
        }
    }
}

}  // namespace engine
