#pragma once
// GPU copies of meshes (one vertex array each), made on first use and refreshed when a
// mesh's version changes. A mesh that fails Validate() is reported once and not drawn.
#include <epoxy/gl.h>

#include <memory>
#include <unordered_map>

#include "engine/render/Mesh.h"

namespace ho {

struct GpuMesh {
    GLuint vao = 0;
    GLuint vertexBuffer = 0;
    GLuint indexBuffer = 0;
    GLsizei indexCount = 0;
    Vector3 boundsCenter{0.0f};
    float boundsRadius = 0.0f;
    // Uploaded welded, without usable normals: drawn with face normals found per pixel.
    bool faceted = false;
};

class MeshCache {
public:
    // Vertex attribute locations 0..3 (position, normal, uv, colour) are set up here;
    // the renderer adds its per-instance attributes to the same vertex array.
    MeshCache() = default;
    ~MeshCache();
    MeshCache(const MeshCache&) = delete;
    MeshCache& operator=(const MeshCache&) = delete;

    // Null when the mesh cannot be drawn (invalid or empty).
    const GpuMesh* Get(const MeshRef& mesh);
    void Prune();

private:
    struct Entry {
        std::weak_ptr<Mesh> source;
        uint64_t version = 0;
        GpuMesh gpu;
        bool broken = false;
    };
    void Upload(Entry& entry, const Mesh& mesh);
    static void Release(GpuMesh& gpu);

    std::unordered_map<const Mesh*, Entry> entries_;
};

}  // namespace ho
