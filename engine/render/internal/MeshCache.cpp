#include "engine/render/internal/MeshCache.h"

#include <vector>

#include "engine/core/Log.h"

namespace ho {
namespace {

struct PackedVertex {
    Vector3 position;
    Vector3 normal;
    Vector2 uv;
    Color color;
};

}  // namespace

MeshCache::~MeshCache() {
    for (auto& [key, entry] : entries_)
        Release(entry.gpu);
}

void MeshCache::Release(GpuMesh& gpu) {
    if (gpu.vao)
        glDeleteVertexArrays(1, &gpu.vao);
    if (gpu.vertexBuffer)
        glDeleteBuffers(1, &gpu.vertexBuffer);
    if (gpu.indexBuffer)
        glDeleteBuffers(1, &gpu.indexBuffer);
    gpu = GpuMesh{};
}

const GpuMesh* MeshCache::Get(const MeshRef& mesh) {
    if (!mesh)
        return nullptr;
    Entry& entry = entries_[mesh.get()];
    if (entry.source.expired() && (entry.gpu.vao || entry.broken)) {
        Release(entry.gpu);
        entry = Entry{};
    }
    if (entry.version != mesh->version || entry.source.expired()) {
        entry.source = mesh;
        entry.version = mesh->version;
        Upload(entry, *mesh);
    }
    if (entry.broken || entry.gpu.indexCount == 0)
        return nullptr;
    return &entry.gpu;
}

void MeshCache::Upload(Entry& entry, const Mesh& mesh) {
    if (std::string error = mesh.Validate(); !error.empty()) {
        if (!entry.broken)
            Log::Warn("mesh '{}' is not drawn: {}", mesh.name, error);
        entry.broken = true;
        return;
    }
    entry.broken = false;
    std::vector<PackedVertex> packed(mesh.vertices.size());
    for (size_t i = 0; i < packed.size(); ++i)
        packed[i] = {mesh.vertices[i], mesh.normals.empty() ? Vec3::up : mesh.normals[i],
                     mesh.uv.empty() ? Vector2(0.0f) : mesh.uv[i],
                     mesh.colors.empty() ? Color(1.0f) : mesh.colors[i]};
    GpuMesh& gpu = entry.gpu;
    if (!gpu.vao) {
        glGenVertexArrays(1, &gpu.vao);
        glGenBuffers(1, &gpu.vertexBuffer);
        glGenBuffers(1, &gpu.indexBuffer);
    }
    glBindVertexArray(gpu.vao);
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(packed.size() * sizeof(PackedVertex)),
                 packed.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.triangles.size() * sizeof(uint32_t)),
                 mesh.triangles.data(), GL_STATIC_DRAW);
    const GLsizei stride = sizeof(PackedVertex);
    auto attribute = [&](GLuint location, GLint size, size_t offset) {
        glEnableVertexAttribArray(location);
        glVertexAttribPointer(location, size, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(offset));
    };
    attribute(0, 3, offsetof(PackedVertex, position));
    attribute(1, 3, offsetof(PackedVertex, normal));
    attribute(2, 2, offsetof(PackedVertex, uv));
    attribute(3, 4, offsetof(PackedVertex, color));
    glBindVertexArray(0);
    gpu.indexCount = static_cast<GLsizei>(mesh.triangles.size());
    Bounds b = mesh.CalculateBounds();
    gpu.boundsCenter = b.center();
    gpu.boundsRadius = glm::length(b.extents());
}

void MeshCache::Prune() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->second.source.expired()) {
            Release(it->second.gpu);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace ho
