/*
 * Builds a GL program from a pair of shader sources. Each stage is compiled on its own, then both
 * are attached and linked, and any object made on the way is deleted when a step fails.
 */
#include "engine/render/GlProgram_internal.h"

#include <string>

#include "engine/core/Log.h"

namespace engine::render_internal {
namespace {

GLuint Compile(const std::string& name, GLenum type, const std::string& source) {
    GLuint shader = glCreateShader(type);
    // GL joins the strings in order, so the prelude stands before the stage's own text; null
    // lengths mean both are null-terminated.
    const char* parts[] = {ShaderPrelude(BuildGlslDialect()), source.c_str()};
    glShaderSource(shader, 2, parts, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        Log::Error(std::string("Renderer: ") + name + (type == GL_VERTEX_SHADER ? " vertex" : " fragment") +
                   " shader does not compile: " + log);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

GLuint CompileProgram(const ShaderSource& source) {
    const std::string& name = source.name;
    GLuint vs = Compile(name, GL_VERTEX_SHADER, source.vertex);
    GLuint fs = Compile(name, GL_FRAGMENT_SHADER, source.fragment);
    // Checked only after both compiles, so errors in both stages are logged in one run.
    if (!vs || !fs) {
        if (vs) glDeleteShader(vs);
        if (fs) glDeleteShader(fs);
        return 0;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // An attached shader is only marked for deletion here and goes away with the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetProgramInfoLog(program, sizeof log, nullptr, log);
        Log::Error(std::string("Renderer: ") + name + " program does not link: " + log);
        glDeleteProgram(program);
        return 0;
    }
    return program;
}

}  // namespace engine::render_internal
