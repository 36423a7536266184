// Shader programs for the backend's passes. Only backend .cpp files include this.
#pragma once

#include <epoxy/gl.h>

namespace engine::render_internal {

// Compiles and links; logs the driver's message and returns 0 on failure.
GLuint CompileProgram(const char* name, const char* vertexSource, const char* fragmentSource);

}  // namespace engine::render_internal
