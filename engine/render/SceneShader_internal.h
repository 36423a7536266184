// The lit scene shader in its variants: with a texture or without one (no sampling per pixel, which is
// most of the fragment cost on a software rasteriser), and for faceted meshes or smooth ones. Per-object
// values come per instance.
#pragma once

#include "engine/render/Gl_internal.h"
#include "engine/render/ShaderPrelude_internal.h"

namespace engine::render_internal {

// The variant's text, as Init compiles it.
ShaderSource SceneShaderSource(bool textured, bool faceted);

struct SceneShader {
    GLuint program = 0;
    GLint viewProjection = -1, toLight = -1, lightColor = -1, ambient = -1, twoSided = -1, texture = -1;

    bool Init(bool textured, bool faceted);
    void Release();
};

}  // namespace engine::render_internal
