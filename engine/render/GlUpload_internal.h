// Moves meshes and textures to the GPU when they changed, reusing existing storage when it fits.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/render/Gl_internal.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/Texture.h"

namespace engine::render_internal {

// Attribute locations shared by the scene shader and the mesh vertex layout. The per-instance ones
// (one step per instance) follow the mesh's own.
enum MeshAttribute : GLuint {
    ATTRIB_POSITION = 0,
    ATTRIB_NORMAL = 1,
    ATTRIB_UV = 2,
    ATTRIB_COLOR = 3,
    ATTRIB_INSTANCE_MODEL = 4,   // four columns: 4..7
    ATTRIB_INSTANCE_NORMAL = 8,  // three columns: 8..10
    ATTRIB_INSTANCE_COLOR = 11,
    ATTRIB_INSTANCE_TEXTURE_ST = 12,
    ATTRIB_INSTANCE_LIT = 13,
};

// What one drawn submission gives the scene shader, as it lies in the instance stream.
struct InstanceData {
    float model[16];        // column-major
    float normalMatrix[9];  // column-major
    float color[4];
    float textureST[4];  // uv * st.xy + st.zw
    float lit;
};
static_assert(sizeof(InstanceData) == 34 * sizeof(float));

// Turns on every attribute of the bound vertex array, the instance ones stepping once per instance.
void EnableAttributes();
// Points the bound vertex array's mesh attributes at the buffer bound to GL_ARRAY_BUFFER, laid out as
// UploadMesh writes vertices.
void PointMeshAttributes();
// Points the bound vertex array's instance attributes at the buffer bound to GL_ARRAY_BUFFER, from
// the instance at `first` on (GL 3.3 has no base instance for draws).
void PointInstanceAttributes(size_t first);

// False when the mesh has nothing drawable (empty, or refused as invalid: logged once per version).
bool UploadMesh(const Mesh& mesh, uint32_t generation, RenderStats& stats, std::vector<uint8_t>& scratch);
// The texture's GL name, uploaded if its image or settings changed.
GLuint UploadTexture(const Texture& texture, uint32_t generation, RenderStats& stats,
                     std::vector<uint8_t>& scratch);

}  // namespace engine::render_internal
