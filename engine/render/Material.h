// How a mesh is drawn. A plain copyable value: sharing one material between objects (and copying it
// per object on first change) is the component layer's choice, e.g. by holding a shared_ptr<Material>.
#pragma once

#include <memory>

#include "engine/math/Vector.h"
#include "engine/render/Texture.h"

namespace engine {

enum class SurfaceType {
    Opaque,       // depth-written, drawn front to back
    Transparent,  // alpha-blended over the opaque pass, drawn back to front, no depth writes
    // Drawn before everything else, in submission order, with neither depth test nor depth writes:
    // for ground that nothing in the scene lies under. A software rasteriser fills such a surface
    // several times faster than a depth-tested one.
    Background,
};

struct Material {
    Color color = Color::White();          // multiplies the texture and vertex colours; alpha blends
    std::shared_ptr<Texture> mainTexture;  // none: plain colour
    Vector2 textureScale{1, 1};            // uv' = uv * scale + offset
    Vector2 textureOffset{0, 0};
    bool lit = true;  // false: colour as given, no light or ambient
    SurfaceType surface = SurfaceType::Opaque;
    bool twoSided = false;  // also draw back faces (lit as if they faced the viewer)
    // Lower draws first within its pass, before the depth order. Large opaque surfaces (the ground)
    // go later so what covers them fills first; ground decals (shadows, the ribbon) go earlier
    // among the transparent ones.
    int sortOrder = 0;
};

}  // namespace engine
