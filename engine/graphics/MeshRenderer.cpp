/*
 * Chooses the material an object draws with and keeps its renderer on the RenderSystem's list
 * while it is enabled. Awake resolves the material, GetMaterial swaps it for a private copy, and
 * SetSharedMaterial ends that ownership.
 */
#include "engine/graphics/MeshRenderer.h"

#include "engine/graphics/Backdrop.h"
#include "engine/graphics/MaterialLibrary.h"
#include "engine/graphics/MeshFilter.h"
#include "engine/graphics/ParticleSystem.h"
#include "engine/graphics/RenderSystem.h"
#include "engine/graphics/SkinnedMeshRenderer.h"

namespace engine {

void MeshRenderer::Awake() {
    // A material assigned before Awake, as SkinnedMeshRenderer's Apply can do, is kept and the
    // name is ignored.
    if (!sharedMaterial)
        sharedMaterial = material.empty() ? std::make_shared<Material>() : MaterialLibrary::Get(material);
    if (overrideColor) GetMaterial().color = color;
}

void MeshRenderer::OnEnable() {
    if (auto* s = RenderSystem::Current()) s->Add(this);
}

void MeshRenderer::OnDisable() {
    if (auto* s = RenderSystem::Current()) s->Remove(this);
}

Material& MeshRenderer::GetMaterial() {
    // Copies once; later calls return the same copy, so edits add up.
    if (!owned_) {
        sharedMaterial = std::make_shared<Material>(sharedMaterial ? *sharedMaterial : Material{});
        owned_ = true;
    }
    return *sharedMaterial;
}

MeshFilter* MeshRenderer::Filter() {
    if (!filter_) filter_ = Ref<MeshFilter>(GetComponent<MeshFilter>());
    return filter_.Get();
}

void MeshRenderer::SetSharedMaterial(std::shared_ptr<Material> m) {
    sharedMaterial = std::move(m);
    // Without this, the next GetMaterial would edit the shared material in place.
    owned_ = false;
}

void RegisterGraphicsTypes() {
    Registry::RegisterComponent<MeshFilter>("MeshFilter");
    Registry::RegisterComponent<MeshRenderer>("MeshRenderer");
    Registry::RegisterComponent<ParticleSystem>("ParticleSystem");
    Registry::RegisterComponent<SkinnedMeshRenderer>("SkinnedMeshRenderer");
    Registry::RegisterComponent<Backdrop>("Backdrop");
}

}  // namespace engine
