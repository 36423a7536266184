// Draws its object's MeshFilter mesh with a material. The material is shared by name (every object
// with the same name shows the same one, and a change to it shows everywhere) until GetMaterial()
// gives this object its own copy. Extra slots hold the materials of a figure's parts.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Reflection.h"
#include "engine/render/Material.h"

namespace engine {

class MeshFilter;

class MeshRenderer : public Component {
public:
    std::string material;  // asset name, content/materials/<name>.json
    bool overrideColor = false;
    Color color = Color::White();  // with overrideColor: this object's own material in this colour
    bool castShadow = false;       // a soft blob under the object

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    std::shared_ptr<Material> sharedMaterial;
    // This object's own material (copied from the shared one on first call).
    Material& GetMaterial();
    void SetSharedMaterial(std::shared_ptr<Material> m);
    // The object's MeshFilter, looked up once rather than every frame.
    MeshFilter* Filter();

    static void Reflect(Reflector<MeshRenderer>& r) {
        r.Field("material", &MeshRenderer::material)
            .Field("overrideColor", &MeshRenderer::overrideColor)
            .Field("color", &MeshRenderer::color)
            .Field("castShadow", &MeshRenderer::castShadow);
    }

private:
    bool owned_ = false;
    Ref<MeshFilter> filter_;
};

void RegisterGraphicsTypes();

}  // namespace engine
