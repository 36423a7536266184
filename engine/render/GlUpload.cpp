/*
 * Brings the GL copy of a mesh or texture up to date with its CPU data. An upload first drops
 * state left from another device generation, then returns early when the version is unchanged.
 * Otherwise a mesh is packed into interleaved vertices in the caller's scratch buffer and written
 * to its two buffers, while a texture is flipped and sent level by level. Attribute pointers are
 * set when the buffers are created and must match the packed layout.
 */
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/render/GlUpload_internal.h"

namespace engine::render_internal {
namespace {

// One vertex as it lies in the buffer: position at byte 0, normal at 12, uv at 24, colour at 32.
// PointMeshAttributes takes its offsets and stride from here.
struct PackedVertex {
    float position[3];
    float normal[3];
    float uv[2];
    uint8_t color[4];
};
static_assert(sizeof(PackedVertex) == 36);

// Clamping comes first, so values outside 0 to 1 saturate instead of wrapping in the byte.
// Rounding is to the nearest step: 0.5 gives 127.5 and so 128.
uint8_t ToByte(float v) {
    return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

// The layout is fixed, so a mesh without normals, uvs or colours gets up, a default uv and white.
// A non-empty optional array is read at the position's index and must be as long as positions.
void Interleave(const MeshData& d, std::vector<uint8_t>& out) {
    out.resize(d.positions.size() * sizeof(PackedVertex));
    auto* v = reinterpret_cast<PackedVertex*>(out.data());
    const bool hasN = !d.normals.empty(), hasUv = !d.uvs.empty(), hasC = !d.colors.empty();
    for (size_t i = 0; i < d.positions.size(); ++i, ++v) {
        const Vector3& p = d.positions[i];
        const Vector3 n = hasN ? d.normals[i] : Vector3::Up();
        const Vector2 uv = hasUv ? d.uvs[i] : Vector2{};
        const Color c = hasC ? d.colors[i] : Color::White();
        *v = {{p.x, p.y, p.z},
              {n.x, n.y, n.z},
              {uv.x, uv.y},
              {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)}};
    }
}

// Whether every triangle's corners agree on normal and colour, so that its shading is one value
// across it (boxes, planes, discs, the ribbon; not the smooth round primitives).
bool Faceted(const MeshData& d) {
    const bool hasN = !d.normals.empty(), hasC = !d.colors.empty();
    if (!hasN && !hasC) return true;
    for (size_t i = 0; i + 2 < d.indices.size(); i += 3) {
        const uint32_t a = d.indices[i], b = d.indices[i + 1], c = d.indices[i + 2];
        if (hasN && !(d.normals[a] == d.normals[b] && d.normals[a] == d.normals[c])) return false;
        if (hasC && !(d.colors[a] == d.colors[b] && d.colors[a] == d.colors[c])) return false;
    }
    return true;
}

void CreateObjects(Mesh::GpuState& gpu) {
    static uint64_t lastBuffers = 0;
    glGenVertexArrays(1, &gpu.vertexArray);
    glGenBuffers(1, &gpu.vertexBuffer);
    glGenBuffers(1, &gpu.indexBuffer);
    // A serial number for this pair of buffers. GL may hand out a deleted name again, but this
    // number does not repeat within the process.
    gpu.buffers = ++lastBuffers;
    // The vertex array must be bound before the index buffer, because it records the element array
    // binding. The attribute pointers likewise record the buffer bound to GL_ARRAY_BUFFER at the
    // time of the call.
    glBindVertexArray(gpu.vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vertexBuffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indexBuffer);
    EnableAttributes();
    PointMeshAttributes();
}

// Writes into the bound buffer, growing its storage only when the data no longer fits. Dynamic
// meshes grow with headroom so a lengthening trail does not reallocate on every change. An update
// that fits still asks the driver for fresh storage of the same size: writing into storage the
// rasteriser may still be reading for the last frame would wait for it.
void Write(GLenum target, size_t& capacity, const void* data, size_t bytes, bool dynamic,
           RenderStats& stats) {
    const GLenum usage = dynamic ? GL_DYNAMIC_DRAW : GL_STATIC_DRAW;
    if (bytes > capacity) {
        // Half as much again, with a floor of 4096 bytes: 1000 bytes reserve 4096, 10000 reserve
        // 15000. Static meshes get exactly their size.
        capacity = dynamic ? std::max<size_t>(bytes + bytes / 2, 4096) : bytes;
        ++stats.bufferAllocations;
    } else {
        ++stats.bufferUpdates;
    }
    glBufferData(target, static_cast<GLsizeiptr>(capacity), nullptr, usage);
    glBufferSubData(target, 0, static_cast<GLsizeiptr>(bytes), data);
}

// Images are stored top row first; GL's first row is v = 0, the bottom.
void UploadLevel(const Image& image, int level, bool sameSize, std::vector<uint8_t>& scratch) {
    const size_t row = static_cast<size_t>(image.width) * 4;
    scratch.resize(row * image.height);
    // Source row y lands in row height - 1 - y: in an image 4 high, row 0 goes to 3 and row 3 to
    // 0.
    for (int y = 0; y < image.height; ++y)
        std::memcpy(&scratch[(image.height - 1 - y) * row], &image.pixels[y * row], row);
    if (sameSize)
        glTexSubImage2D(GL_TEXTURE_2D, level, 0, 0, image.width, image.height, GL_RGBA, GL_UNSIGNED_BYTE,
                        scratch.data());
    else
        glTexImage2D(GL_TEXTURE_2D, level, GL_RGBA8, image.width, image.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     scratch.data());
}

}  // namespace

void EnableAttributes() {
    // The loops rely on contiguous locations: 0 to 13 are enabled, and 4 to 13 advance per
    // instance. A matrix takes one location per column, and each needs its own enable and divisor.
    for (GLuint a = ATTRIB_POSITION; a <= ATTRIB_INSTANCE_LIT; ++a)
        glEnableVertexAttribArray(a);
    for (GLuint a = ATTRIB_INSTANCE_MODEL; a <= ATTRIB_INSTANCE_LIT; ++a)
        glVertexAttribDivisor(a, 1);
}

void PointMeshAttributes() {
    const GLsizei stride = sizeof(PackedVertex);
    glVertexAttribPointer(ATTRIB_POSITION, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(PackedVertex, position)));
    glVertexAttribPointer(ATTRIB_NORMAL, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(PackedVertex, normal)));
    glVertexAttribPointer(ATTRIB_UV, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(PackedVertex, uv)));
    // Normalised, so the shader reads bytes 0 to 255 as 0.0 to 1.0, undoing ToByte.
    glVertexAttribPointer(ATTRIB_COLOR, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<void*>(offsetof(PackedVertex, color)));
}

void PointInstanceAttributes(size_t first) {
    const GLsizei stride = sizeof(InstanceData);
    // With a buffer bound, the pointer argument is a byte offset into it. At the 136-byte stride
    // instance 2 begins at 272, so its second model column is at 272 + 16 = 288.
    auto at = [first](size_t member) {
        return reinterpret_cast<void*>(first * sizeof(InstanceData) + member);
    };
    for (GLuint c = 0; c < 4; ++c)
        glVertexAttribPointer(ATTRIB_INSTANCE_MODEL + c, 4, GL_FLOAT, GL_FALSE, stride,
                              at(offsetof(InstanceData, model) + c * 4 * sizeof(float)));
    for (GLuint c = 0; c < 3; ++c)
        glVertexAttribPointer(ATTRIB_INSTANCE_NORMAL + c, 3, GL_FLOAT, GL_FALSE, stride,
                              at(offsetof(InstanceData, normalMatrix) + c * 3 * sizeof(float)));
    glVertexAttribPointer(ATTRIB_INSTANCE_COLOR, 4, GL_FLOAT, GL_FALSE, stride,
                          at(offsetof(InstanceData, color)));
    glVertexAttribPointer(ATTRIB_INSTANCE_TEXTURE_ST, 4, GL_FLOAT, GL_FALSE, stride,
                          at(offsetof(InstanceData, textureST)));
    glVertexAttribPointer(ATTRIB_INSTANCE_LIT, 1, GL_FLOAT, GL_FALSE, stride,
                          at(offsetof(InstanceData, lit)));
}

bool UploadMesh(const Mesh& mesh, uint32_t generation, RenderStats& stats, std::vector<uint8_t>& scratch) {
    Mesh::GpuState& gpu = mesh.Gpu();
    if (gpu.generation != generation)
        gpu = Mesh::GpuState{.generation = generation};  // names of a dead context
    if (gpu.uploadedVersion == mesh.Version()) return gpu.valid;
    // Recorded before validation, so that a refused or empty mesh is not checked and logged again
    // until its version changes.
    gpu.uploadedVersion = mesh.Version();
    gpu.valid = false;

    const MeshData& data = mesh.Data();
    std::string error;
    if (!data.Validate(&error)) {
        Log::Error("Renderer: mesh not drawn: " + error);
        return false;
    }
    if (data.indices.empty()) return false;

    if (!gpu.vertexArray) CreateObjects(gpu);
    // This also restores the mesh's index buffer binding, which the second Write relies on. The
    // GL_ARRAY_BUFFER binding is not vertex array state, so it is set separately below.
    glBindVertexArray(gpu.vertexArray);
    const bool dynamic = mesh.Usage() == MeshUsage::Dynamic;
    Interleave(data, scratch);
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vertexBuffer);
    Write(GL_ARRAY_BUFFER, gpu.vertexCapacity, scratch.data(), scratch.size(), dynamic, stats);
    Write(GL_ELEMENT_ARRAY_BUFFER, gpu.indexCapacity, data.indices.data(),
          data.indices.size() * sizeof(uint32_t), dynamic, stats);
    gpu.indexCount = static_cast<uint32_t>(data.indices.size());
    gpu.faceted = Faceted(data);
    gpu.valid = true;
    return true;
}

GLuint UploadTexture(const Texture& texture, uint32_t generation, RenderStats& stats,
                     std::vector<uint8_t>& scratch) {
    Texture::GpuState& gpu = texture.Gpu();
    if (gpu.generation != generation) gpu = Texture::GpuState{.generation = generation};
    if (gpu.name && gpu.uploadedVersion == texture.Version()) return gpu.name;

    const Image& image = texture.GetImage();
    const TextureSettings& s = texture.Settings();
    if (!gpu.name) glGenTextures(1, &gpu.name);
    glBindTexture(GL_TEXTURE_2D, gpu.name);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    const bool sameSize = gpu.width == image.width && gpu.height == image.height;
    UploadLevel(image, 0, sameSize, scratch);
    gpu.width = image.width;
    gpu.height = image.height;
    const bool point = s.filter == FilterMode::Point;
    GLint minFilter = point ? GL_NEAREST : GL_LINEAR;
    if (s.mipmaps) {
        // Made here rather than with glGenerateMipmap: llvmpipe renders those levels, and every frame
        // afterwards the first draw sampling such a texture waited for the rasteriser to finish.
        Image level = HalfSize(image);
        // With a mipmap filter GL by default needs levels down to 1 by 1, or the texture is
        // incomplete. The loop ends only when both sides are 1, so HalfSize has to hold the
        // shorter side at 1 while the longer one shrinks.
        for (int i = 1;; ++i) {
            UploadLevel(level, i, sameSize, scratch);
            if (level.width == 1 && level.height == 1) break;
            level = HalfSize(level);
        }
        minFilter = point ? GL_NEAREST_MIPMAP_NEAREST : GL_LINEAR_MIPMAP_LINEAR;
    }
    const GLint wrap = s.wrap == WrapMode::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minFilter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, point ? GL_NEAREST : GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    gpu.uploadedVersion = texture.Version();
    ++stats.textureUploads;
    return gpu.name;
}

}  // namespace engine::render_internal
