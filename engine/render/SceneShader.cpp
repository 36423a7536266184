#include "engine/render/SceneShader_internal.h"

#include <string>

#include "engine/render/GlProgram_internal.h"

namespace engine::render_internal {
namespace {

// Lighting runs per vertex: llvmpipe is fill-bound and the look is flat-shaded anyway. Colour and light
// are folded into one varying, which is exact wherever the vertex colour is constant over a triangle.
// Faceted meshes (every triangle's corners share normal and colour: boxes, planes, discs) take it flat,
// which is the same value without interpolating it per pixel; they cover most of the screen. (Not
// `noperspective` for the others: llvmpipe then loses triangles that have to be clipped.)
const char* VERTEX_SHADER = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
layout(location = 4) in vec4 iModel0;
layout(location = 5) in vec4 iModel1;
layout(location = 6) in vec4 iModel2;
layout(location = 7) in vec4 iModel3;
layout(location = 8) in vec3 iNormal0;
layout(location = 9) in vec3 iNormal1;
layout(location = 10) in vec3 iNormal2;
layout(location = 11) in vec4 iColor;
layout(location = 12) in vec4 iTextureST;
layout(location = 13) in float iLit;
uniform mat4 uViewProjection;
uniform vec3 uToLight;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform float uTwoSided;
#ifdef TEXTURED
out vec2 vUv;
#endif
SHADE out vec4 vShade;
void main() {
    mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
    gl_Position = uViewProjection * (model * vec4(aPosition, 1.0));
#ifdef TEXTURED
    vUv = aUv * iTextureST.xy + iTextureST.zw;
#endif
    vec4 c = aColor * iColor;
    vec3 n = normalize(mat3(iNormal0, iNormal1, iNormal2) * aNormal);
    float d = dot(n, uToLight);
    d = uTwoSided > 0.5 ? abs(d) : max(d, 0.0);
    vShade = vec4(c.rgb * mix(vec3(1.0), uAmbient + uLightColor * d, iLit), c.a);
}
)";

const char* FRAGMENT_SHADER = R"(
SHADE in vec4 vShade;
#ifdef TEXTURED
in vec2 vUv;
uniform sampler2D uTexture;
#endif
out vec4 fragColor;
void main() {
#ifdef TEXTURED
    fragColor = texture(uTexture, vUv) * vShade;
#else
    fragColor = vShade;
#endif
}
)";

}  // namespace

ShaderSource SceneShaderSource(bool textured, bool faceted) {
    const std::string defines = std::string(textured ? "#define TEXTURED 1\n" : "") +
                                (faceted ? "#define SHADE flat\n" : "#define SHADE\n");
    return {std::string("scene") + (textured ? " textured" : "") + (faceted ? " faceted" : ""),
            defines + VERTEX_SHADER, defines + FRAGMENT_SHADER};
}

bool SceneShader::Init(bool textured, bool faceted) {
    program = CompileProgram(SceneShaderSource(textured, faceted));
    if (!program) return false;
    auto loc = [this](const char* name) { return glGetUniformLocation(program, name); };
    viewProjection = loc("uViewProjection");
    toLight = loc("uToLight");
    lightColor = loc("uLightColor");
    ambient = loc("uAmbient");
    twoSided = loc("uTwoSided");
    texture = loc("uTexture");
    return true;
}

void SceneShader::Release() {
    if (program) glDeleteProgram(program);
    program = 0;
}

}  // namespace engine::render_internal
