// Fills the screen behind everything with one material's colour, shaded as level ground facing up when
// the material is lit. A flat ground that reaches past every edge of the view looks the same drawn this
// way, and costs nothing: the frame's clear paints it instead of a full-screen surface. While several
// are enabled, the last one enabled shows.
#pragma once

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Reflection.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTypes.h"

namespace engine {

class Backdrop : public Component {
public:
    std::string material;  // asset name, content/materials/<name>.json

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // The colour a lit surface facing straight up would get under this lighting.
    Color Shade(const Lighting& lighting) const;

    static void Reflect(Reflector<Backdrop>& r) { r.Field("material", &Backdrop::material); }

private:
    std::shared_ptr<Material> material_;
};

}  // namespace engine
