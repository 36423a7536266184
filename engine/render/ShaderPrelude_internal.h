// The one place shader sources get their version line and default precision. Sources are written in
// what GLSL 3.30 core and GLSL ES 3.00 (OpenGL ES 3, WebGL 2) share; the prelude makes them either.
#pragma once

#include <string>

namespace engine::render_internal {

enum class GlslDialect { Desktop330, Es300 };

// The dialect this build compiles its shaders as (TRAILTOWN_GLES picks ES).
GlslDialect BuildGlslDialect();

// The version line, and for ES the precision the desktop has by default: highp everywhere, so the
// picture stays the same.
const char* ShaderPrelude(GlslDialect dialect);

// One program's shader text without the prelude: defines first, then the body.
struct ShaderSource {
    std::string name;
    std::string vertex;
    std::string fragment;
};

}  // namespace engine::render_internal
