// The 2D overlay: quads collected in call order into one stream buffer, drawn in runs that share a
// texture and a program. Shapes (rounded corners, soft edges) come from a distance function in the
// fragment shader, so panels and buttons need no textures; plain panels skip the texture and
// whole-pixel images (text) skip the edge, the two costs per pixel on a software rasteriser.
#pragma once

#include <memory>
#include <vector>

#include "engine/render/Gl_internal.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/ShaderPrelude_internal.h"
#include "engine/render/Texture.h"

namespace engine {
struct OverlayQuad;
}

namespace engine::render_internal {

class OverlayPass {
public:
    static constexpr int PROGRAM_COUNT = 3;
    // The text of program `index` (0 .. PROGRAM_COUNT - 1), as Init compiles it.
    static ShaderSource Source(int index);

    bool Init();
    void Release();
    void Begin();
    void Add(const OverlayQuad& quad);
    void Draw(int width, int height, uint32_t generation, RenderStats& stats);

private:
    struct Vertex {
        float position[2];
        float uv[2];
        uint8_t color[4];
        float local[2];  // pixels from the rect's centre, before rotation
        float shape[4];  // half width, half height, corner radius, softness
    };
    enum class Kind { Shape, TexturedShape, Image };  // the program's index
    struct Run {
        std::shared_ptr<Texture> texture;
        Kind kind;
        GLint first;
        GLsizei count;
    };
    struct Program {
        GLuint name = 0;
        GLint viewport = -1, texture = -1;
    };

    Program programs_[PROGRAM_COUNT];
    GLuint vertexArray_ = 0;
    GLuint vertexBuffer_ = 0;
    size_t capacity_ = 0;
    std::vector<Vertex> vertices_;
    std::vector<Run> runs_;
    std::vector<uint8_t> scratch_;
};

}  // namespace engine::render_internal
