/*
 * Chooses the GLSL dialect at compile time and supplies the text that goes ahead of a shader's own
 * source, because a #version line must come before any other statement.
 */
#include "engine/render/ShaderPrelude_internal.h"

namespace engine::render_internal {

GlslDialect BuildGlslDialect() {
#if TRAILTOWN_GLES
    return GlslDialect::Es300;
#else
    return GlslDialect::Desktop330;
#endif
}

const char* ShaderPrelude(GlslDialect dialect) {
    switch (dialect) {
        case GlslDialect::Es300:
            return "#version 300 es\n"
                   "precision highp float;\n"
                   "precision highp int;\n"
                   "precision highp sampler2D;\n";
        case GlslDialect::Desktop330:
            break;
    }
    return "#version 330 core\n";
}

}  // namespace engine::render_internal
