// The 3D pass: collects submissions, uploads what changed, sorts and draws them with the lit shader.
#pragma once

#include <epoxy/gl.h>

#include <memory>
#include <vector>

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderTypes.h"

namespace engine::render_internal {

class ScenePass {
public:
    bool Init();
    void Release();
    void Begin() { draws_.clear(); }
    void Add(const Mesh& mesh, const Material& material, const Matrix4x4& model);
    size_t Count() const { return draws_.size(); }
    void Draw(const Matrix4x4& view, const Matrix4x4& projection, const Lighting& lighting,
              uint32_t generation, GLuint whiteTexture, RenderStats& stats);

private:
    struct SceneDraw {
        const Mesh* mesh;
        Matrix4x4 model;
        Color color;
        std::shared_ptr<Texture> texture;
        float textureST[4];
        bool lit;
        bool twoSided;
        bool transparent;
        int sortOrder;
        float depth;
    };
    struct Uniforms {
        GLint viewProjection, model, normalMatrix, color, textureST, toLight, lightColor, ambient, lit,
            twoSided, texture;
    };

    GLuint program_ = 0;
    Uniforms u_{};
    std::vector<SceneDraw> draws_;
    std::vector<uint32_t> opaque_;
    std::vector<uint32_t> transparent_;
    std::vector<uint8_t> scratch_;
};

}  // namespace engine::render_internal
