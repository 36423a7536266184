// The 2D overlay: quads collected in call order into one stream buffer, drawn in runs that share a
// texture. Shapes (rounded corners, soft edges) come from a distance function in the fragment
// shader, so panels and buttons need no textures.
#pragma once

#include <epoxy/gl.h>

#include <memory>
#include <vector>

#include "engine/render/RenderTypes.h"
#include "engine/render/Texture.h"

namespace engine {
struct OverlayQuad;
}

namespace engine::render_internal {

class OverlayPass {
public:
    bool Init();
    void Release();
    void Begin();
    void Add(const OverlayQuad& quad);
    void Draw(int width, int height, uint32_t generation, GLuint whiteTexture, RenderStats& stats);

private:
    struct Vertex {
        float position[2];
        float uv[2];
        uint8_t color[4];
        float local[2];  // pixels from the rect's centre, before rotation
        float shape[4];  // half width, half height, corner radius, softness
    };
    struct Run {
        std::shared_ptr<Texture> texture;
        GLint first;
        GLsizei count;
    };

    GLuint program_ = 0;
    GLint viewportLocation_ = -1;
    GLint textureLocation_ = -1;
    GLuint vertexArray_ = 0;
    GLuint vertexBuffer_ = 0;
    size_t capacity_ = 0;
    std::vector<Vertex> vertices_;
    std::vector<Run> runs_;
    std::vector<uint8_t> scratch_;
};

}  // namespace engine::render_internal
