#include "engine/render/internal/BakedMesh.h"

#include <algorithm>
#include <utility>

namespace ho {
namespace {

// A triangle whose plane passes this close to the eye (metres) is nearly edge-on: it is
// left to GL's own culling rather than decided here on rounding.
constexpr float FACING_SLACK = 1e-3f;
// From this many triangles a mesh's triangles are also tested against the view frustum.
constexpr size_t FRUSTUM_TEST_TRIANGLES = 1024;

}  // namespace

BakedMesh::BakedMesh(PreparedMeshRef mesh, BakedVertexPool& pool) : mesh_(std::move(mesh)), pool_(pool) {}

BakedMesh::~BakedMesh() {
    pool_.Free(first_, reservedSlots_ * mesh_->vertices.size());
}

uint32_t BakedMesh::Place(ObjectId owner, const InstanceData& data, uint64_t frame) {
    auto [it, added] = slotOf_.try_emplace(Key(owner), 0u);
    if (added) {
        if (freeSlots_.empty()) {
            it->second = static_cast<uint32_t>(slots_.size());
            slots_.emplace_back();
            vertices_.resize(slots_.size() * mesh_->vertices.size());
            planes_.resize(slots_.size() * mesh_->triangleCount());
            if (slots_.size() > reservedSlots_) {
                // A range with room for twice as many, so a growing scene moves now and
                // then, not every frame; the move is written whole at the next upload.
                const size_t vertexCount = mesh_->vertices.size();
                pool_.Free(first_, reservedSlots_ * vertexCount);
                reservedSlots_ = std::max(slots_.size(), reservedSlots_ * 2);
                first_ = pool_.Allocate(reservedSlots_ * vertexCount);
                written_ = 0;
            }
        } else {
            it->second = freeSlots_.back();
            freeSlots_.pop_back();
        }
        slots_[it->second] = Slot{.owner = owner, .data = data, .lastFrame = frame, .live = true};
    }
    const uint32_t slot = it->second;
    Slot& s = slots_[slot];
    s.lastFrame = frame;
    if (added || !(s.data == data) || s.revision != mesh_->revision) {
        s.data = data;
        Bake(slot);
        if (dirtyBegin_ == dirtyEnd_) {
            dirtyBegin_ = slot;
            dirtyEnd_ = slot + 1;
        } else {
            dirtyBegin_ = std::min<size_t>(dirtyBegin_, slot);
            dirtyEnd_ = std::max<size_t>(dirtyEnd_, slot + 1);
        }
    }
    return slot;
}

void BakedMesh::Bake(uint32_t slot) {
    Slot& s = slots_[slot];
    const size_t vertexCount = mesh_->vertices.size(), triangleCount = mesh_->triangleCount();
    const glm::mat3 linear(s.data.model);
    const Vector3 translation(s.data.model[3]);
    const Vector3 a = linear[0], b = linear[1], c = linear[2];
    const Vector3 bc = glm::cross(b, c);
    s.mirrored = glm::dot(a, bc) < 0.0f;
    s.revision = mesh_->revision;
    // Normals go through the cofactor matrix: the inverse transpose up to a scale, which
    // the shader's normalize removes; its sign is turned for a mirroring matrix.
    const glm::mat3 cofactor =
        glm::mat3(bc, glm::cross(c, a), glm::cross(a, b)) * (s.mirrored ? -1.0f : 1.0f);
    const Vector2 tiling(s.data.textureST.x, s.data.textureST.y),
        offset(s.data.textureST.z, s.data.textureST.w);
    BakedVertex* out = &vertices_[slot * vertexCount];
    for (size_t i = 0; i < vertexCount; ++i) {
        const MeshVertex& v = mesh_->vertices[i];
        out[i] = {linear * v.position + translation,
                  mesh_->faceted ? Vector3(0.0f) : cofactor * v.normal,
                  v.uv * tiling + offset,
                  v.uv,
                  v.color * s.data.color,
                  s.data.cutout};
    }
    Vector4* planes = &planes_[slot * triangleCount];
    const uint32_t* index = mesh_->indices.data();
    for (size_t t = 0; t < triangleCount; ++t, index += 3) {
        // A mirrored copy is wound the other way round, so its outside still faces out.
        const Vector3 p0 = out[index[0]].position;
        const Vector3 p1 = out[index[s.mirrored ? 2 : 1]].position;
        const Vector3 p2 = out[index[s.mirrored ? 1 : 2]].position;
        const Vector3 normal = glm::cross(p1 - p0, p2 - p0);
        const float length = glm::length(normal);
        // A triangle of no area faces nowhere.
        planes[t] = length > 0.0f ? Vector4(normal / length, -glm::dot(normal / length, p0))
                                  : Vector4(0.0f, 0.0f, 0.0f, -1.0f);
    }
}

size_t BakedMesh::AppendFacing(uint32_t slot, Vector3 eye, const Vector4 (&frustum)[6],
                               std::vector<uint32_t>& indices) {
    const size_t vertexCount = mesh_->vertices.size(), triangleCount = mesh_->triangleCount();
    const uint32_t base = static_cast<uint32_t>(first_ + slot * vertexCount);
    const bool mirrored = slots_[slot].mirrored;
    const Vector4* planes = &planes_[slot * triangleCount];
    const uint32_t* index = mesh_->indices.data();
    // Testing every vertex against the frustum pays only where a mesh is large next to the
    // view; a small one was kept or dropped whole by its bounds.
    const bool clip = triangleCount >= FRUSTUM_TEST_TRIANGLES;
    if (clip) {
        outside_.resize(vertexCount);
        const BakedVertex* v = &vertices_[slot * vertexCount];
        for (size_t i = 0; i < vertexCount; ++i) {
            uint8_t bits = 0;
            for (int k = 0; k < 6; ++k)
                if (glm::dot(Vector3(frustum[k]), v[i].position) + frustum[k].w < 0.0f)
                    bits |= static_cast<uint8_t>(1u << k);
            outside_[i] = bits;
        }
    }
    size_t start = indices.size();
    indices.resize(start + triangleCount * 3);
    uint32_t* out = indices.data() + start;
    for (size_t t = 0; t < triangleCount; ++t, index += 3) {
        const Vector4& p = planes[t];
        if (p.x * eye.x + p.y * eye.y + p.z * eye.z + p.w <= -FACING_SLACK)
            continue;
        if (clip && (outside_[index[0]] & outside_[index[1]] & outside_[index[2]]))
            continue;
        out[0] = base + index[0];
        out[1] = base + index[mirrored ? 2 : 1];
        out[2] = base + index[mirrored ? 1 : 2];
        out += 3;
    }
    size_t appended = static_cast<size_t>(out - (indices.data() + start)) / 3;
    indices.resize(start + appended * 3);
    return appended;
}

void BakedMesh::Upload() {
    const size_t vertexCount = mesh_->vertices.size();
    if (written_ != pool_.generation()) {
        pool_.Write(first_, vertices_.size(), vertices_.data());
        written_ = pool_.generation();
    } else if (dirtyBegin_ != dirtyEnd_) {
        pool_.Write(first_ + dirtyBegin_ * vertexCount, (dirtyEnd_ - dirtyBegin_) * vertexCount,
                    &vertices_[dirtyBegin_ * vertexCount]);
    }
    dirtyBegin_ = dirtyEnd_ = 0;
}

bool BakedMesh::Prune(uint64_t frame, uint64_t maxAge) {
    for (uint32_t i = 0; i < slots_.size(); ++i) {
        Slot& s = slots_[i];
        if (s.live && frame - s.lastFrame >= maxAge) {
            s.live = false;
            slotOf_.erase(Key(s.owner));
            freeSlots_.push_back(i);
        }
    }
    return slotOf_.empty();
}

}  // namespace ho
