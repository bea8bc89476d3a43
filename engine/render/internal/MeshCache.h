#pragma once
// Meshes checked and packed for drawing, made on first use and made anew when a mesh's
// version changes. A mesh that fails Validate() is reported once and not drawn. Nothing
// here touches GL: the renderer bakes what it draws from these (see BakedMesh).
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/render/Mesh.h"

namespace ho {

struct MeshVertex {
    Vector3 position;
    Vector3 normal;
    Vector2 uv;
    Color color;
};

struct PreparedMesh {
    // Unique for every preparation, so a mesh edited in place (or a new one at a dead
    // one's address) never passes for what was baked from the old data.
    uint64_t serial = 0;
    std::vector<MeshVertex> vertices;
    std::vector<uint32_t> indices;  // three per triangle
    Vector3 boundsCenter{0.0f};
    float boundsRadius = 0.0f;
    // Welded, without usable normals: drawn with face normals found per pixel.
    bool faceted = false;

    size_t triangleCount() const { return indices.size() / 3; }
};

using PreparedMeshRef = std::shared_ptr<const PreparedMesh>;

class MeshCache {
public:
    // Null when the mesh cannot be drawn (invalid or empty).
    const PreparedMeshRef& Get(const MeshRef& mesh);
    void Prune();

private:
    struct Entry {
        std::weak_ptr<Mesh> source;
        uint64_t version = 0;
        PreparedMeshRef prepared;
        bool broken = false;
    };
    void Prepare(Entry& entry, const Mesh& mesh);

    std::unordered_map<const Mesh*, Entry> entries_;
    uint64_t nextSerial_ = 1;
};

}  // namespace ho
