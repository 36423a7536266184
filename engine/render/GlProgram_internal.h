// Shader programs for the backend's passes. Only backend .cpp files include this.
#pragma once

#include "engine/render/Gl_internal.h"
#include "engine/render/ShaderPrelude_internal.h"

namespace engine::render_internal {

// Compiles both stages after this build's prelude and links; logs the driver's message and returns 0
// on failure.
GLuint CompileProgram(const ShaderSource& source);

}  // namespace engine::render_internal
