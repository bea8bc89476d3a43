#pragma once
// World-space copies of one prepared mesh, one slot per renderer that draws it, kept in
// one range of the shared vertex pool between frames.
//
// Why: a software rasteriser runs the vertex stage and the triangle set-up on the thread
// that draws, at about a tenth of a microsecond per triangle, and pays that for a triangle
// facing away just as for one it fills. With every renderer's copy in world space the CPU
// drops the faces turned from the camera (half of a closed mesh) for a few nanoseconds
// each before GL sees them, and the vertex shader is left one matrix product. A slot is
// baked again only when its renderer's pose or material values change or the mesh's
// vertices move (a new PreparedMesh::revision), so a still forest costs no uploads and
// moving water only its own slots.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/render/internal/BakedVertexPool.h"
#include "engine/render/internal/MeshCache.h"

namespace ho {

// What a slot is baked from, besides the mesh.
struct InstanceData {
    Matrix4x4 model;
    Color color;
    Vector4 textureST;  // main texture tiling xy, offset zw
    float cutout;

    bool operator==(const InstanceData&) const = default;
};

class BakedMesh {
public:
    // The copies live in `pool`, which must outlive this.
    BakedMesh(PreparedMeshRef mesh, BakedVertexPool& pool);
    ~BakedMesh();
    BakedMesh(const BakedMesh&) = delete;
    BakedMesh& operator=(const BakedMesh&) = delete;

    // The slot `owner` draws from this frame, baked anew when `data` differs from what the
    // slot holds or the slot was baked from an earlier revision of the mesh.
    uint32_t Place(ObjectId owner, const InstanceData& data, uint64_t frame);
    // Appends the slot's triangles whose front faces `eye` (as vertex numbers of the
    // pool); returns how many triangles were appended. A mesh of many triangles
    // (a stretch of ground) also loses those wholly outside one of the six `frustum`
    // planes (unit normals pointing in, offset in w).
    size_t AppendFacing(uint32_t slot, Vector3 eye, const Vector4 (&frustum)[6],
                        std::vector<uint32_t>& indices);
    // Sends the slots baked since the last call to the pool (all of them when the pool's
    // buffer was replaced). Call after the pool's Reserve, before drawing.
    void Upload();
    // Frees the slots not placed in the last `maxAge` frames; true when none is left.
    bool Prune(uint64_t frame, uint64_t maxAge);

private:
    struct Slot {
        ObjectId owner;
        InstanceData data{};
        uint64_t lastFrame = 0;
        uint64_t revision = 0;  // of the mesh, when last baked
        bool mirrored = false;  // the model matrix turns the mesh inside out
        bool live = false;
    };
    static uint64_t Key(ObjectId id) { return (uint64_t{id.index} << 32) | id.generation; }
    void Bake(uint32_t slot);

    PreparedMeshRef mesh_;
    BakedVertexPool& pool_;
    std::vector<Slot> slots_;
    std::vector<uint32_t> freeSlots_;
    std::unordered_map<uint64_t, uint32_t> slotOf_;
    std::vector<BakedVertex> vertices_;  // slots_.size() * the mesh's vertex count
    std::vector<Vector4> planes_;        // per slot and triangle: unit normal, offset
    std::vector<uint8_t> outside_;       // scratch: per vertex, a bit for each frustum plane it is beyond
    size_t first_ = 0;                   // the range's first vertex in the pool
    size_t reservedSlots_ = 0;           // slots the range has room for
    uint64_t written_ = 0;               // the pool generation the range was last written whole in
    size_t dirtyBegin_ = 0, dirtyEnd_ = 0;
};

}  // namespace ho
