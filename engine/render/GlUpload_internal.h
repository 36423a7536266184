// Moves meshes and textures to the GPU when they changed, reusing existing storage when it fits.
#pragma once

#include <epoxy/gl.h>

#include <cstdint>
#include <vector>

#include "engine/render/Mesh.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/Texture.h"

namespace engine::render_internal {

// Attribute locations shared by the scene shader and the mesh vertex layout.
enum MeshAttribute : GLuint { ATTRIB_POSITION = 0, ATTRIB_NORMAL = 1, ATTRIB_UV = 2, ATTRIB_COLOR = 3 };

// False when the mesh has nothing drawable (empty, or refused as invalid: logged once per version).
bool UploadMesh(const Mesh& mesh, uint32_t generation, RenderStats& stats, std::vector<uint8_t>& scratch);
// The texture's GL name, uploaded if its image or settings changed.
GLuint UploadTexture(const Texture& texture, uint32_t generation, RenderStats& stats,
                     std::vector<uint8_t>& scratch);

}  // namespace engine::render_internal
