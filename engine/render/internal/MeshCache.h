#pragma once
// Meshes checked and packed for drawing, made on first use and looked at again when a
// mesh's version changes. A new version that only moves vertices (the same triangles, and
// corners welded together still alike) refreshes the preparation in place: it keeps its
// serial and takes the next revision, so what the renderer baked from it is baked again
// into the same buffers. Any other change makes a new preparation. A mesh that fails
// Validate() is reported once and not drawn. Nothing here touches GL: the renderer bakes
// what it draws from these (see BakedMesh).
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
    // Unique for every preparation, so a mesh given other triangles (or a new one at a
    // dead one's address) never passes for what was baked from the old data.
    uint64_t serial = 0;
    // Bumped each time the vertices are refreshed in place: copies baked from an earlier
    // revision are stale.
    uint64_t revision = 0;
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
        // Per vertex of a faceted mesh, the welded vertex it became (empty when not welded).
        std::vector<uint32_t> weldedOf;
        bool broken = false;
    };
    void Prepare(Entry& entry, const Mesh& mesh);
    // Rewrites the prepared vertices and bounds when `mesh` keeps the prepared triangles,
    // welds and shading; false (nothing changed) when it must be prepared anew.
    bool Refresh(Entry& entry, const Mesh& mesh);

    std::unordered_map<const Mesh*, Entry> entries_;
    std::vector<MeshVertex> refreshed_;  // scratch for Refresh, swapped with the prepared vertices
    uint64_t nextSerial_ = 1;
};

}  // namespace ho
