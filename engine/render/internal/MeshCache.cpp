#include "engine/render/internal/MeshCache.h"

#include <cstring>
#include <unordered_map>
#include <vector>

#include "engine/core/Log.h"

namespace ho {
namespace {

// True when every triangle is lit by its own face normal alone (MakeFlat's output and
// merges of it): all three corners carry the normal of the triangle's plane.
bool IsFaceted(const Mesh& mesh) {
    if (mesh.normals.empty())
        return false;
    for (size_t t = 0; t + 2 < mesh.triangles.size(); t += 3) {
        uint32_t i0 = mesh.triangles[t], i1 = mesh.triangles[t + 1], i2 = mesh.triangles[t + 2];
        const Vector3& n = mesh.normals[i0];
        if (mesh.normals[i1] != n || mesh.normals[i2] != n)
            return false;
        Vector3 face =
            glm::cross(mesh.vertices[i1] - mesh.vertices[i0], mesh.vertices[i2] - mesh.vertices[i0]);
        float area = glm::length(face);
        if (area > 1e-12f && glm::dot(face / area, n) < 0.999f * glm::length(n))
            return false;
    }
    return true;
}

MeshVertex PackVertex(const Mesh& mesh, size_t i) {
    return {mesh.vertices[i], mesh.normals.empty() ? Vec3::up : mesh.normals[i],
            mesh.uv.empty() ? Vector2(0.0f) : mesh.uv[i], mesh.colors.empty() ? Color(1.0f) : mesh.colors[i]};
}

// What corners must share to be welded into one vertex.
struct VertexKey {
    Vector3 position;
    Vector2 uv;
    Color color;
    explicit VertexKey(const MeshVertex& v) : position(v.position), uv(v.uv), color(v.color) {}
    bool operator==(const VertexKey&) const = default;
};
struct VertexKeyHash {
    size_t operator()(const VertexKey& k) const {
        size_t h = 1469598103934665603ull;
        for (float f : {k.position.x, k.position.y, k.position.z, k.uv.x, k.uv.y, k.color.r, k.color.g,
                        k.color.b, k.color.a}) {
            uint32_t bits;
            std::memcpy(&bits, &f, sizeof bits);
            h = (h ^ bits) * 1099511628211ull;
        }
        return h;
    }
};

// A faceted mesh repeats each corner once per triangle. Its corners that agree in all but
// the normal become one vertex, and the shader finds the face normal per pixel instead: a
// software renderer shades vertices on one thread, and this shades a third to a sixth as
// many. Welded vertices are numbered in the order of their first corners; returns, per
// corner, the vertex it became.
std::vector<uint32_t> Weld(std::vector<MeshVertex>& packed, std::vector<uint32_t>& indices) {
    std::unordered_map<VertexKey, uint32_t, VertexKeyHash> seen;
    seen.reserve(packed.size());
    std::vector<MeshVertex> welded;
    std::vector<uint32_t> remap(packed.size());
    for (size_t i = 0; i < packed.size(); ++i) {
        auto [it, added] = seen.try_emplace(VertexKey(packed[i]), static_cast<uint32_t>(welded.size()));
        if (added)
            welded.push_back(packed[i]);
        remap[i] = it->second;
    }
    for (uint32_t& index : indices)
        index = remap[index];
    packed = std::move(welded);
    return remap;
}

void SetBounds(PreparedMesh& prepared, const Mesh& mesh) {
    Bounds b = mesh.CalculateBounds();
    prepared.boundsCenter = b.center();
    prepared.boundsRadius = glm::length(b.extents());
}

}  // namespace

const PreparedMeshRef& MeshCache::Get(const MeshRef& mesh) {
    static const PreparedMeshRef none;
    if (!mesh)
        return none;
    Entry& entry = entries_[mesh.get()];
    // The same address may now hold a new mesh: the old one's weak pointer has expired.
    if (entry.source.expired()) {
        entry = Entry{mesh, mesh->version, nullptr, {}, false};
        Prepare(entry, *mesh);
    } else if (entry.version != mesh->version) {
        entry.version = mesh->version;
        if (!Refresh(entry, *mesh))
            Prepare(entry, *mesh);
    }
    return entry.prepared ? entry.prepared : none;
}

void MeshCache::Prepare(Entry& entry, const Mesh& mesh) {
    entry.prepared = nullptr;
    entry.weldedOf.clear();
    if (std::string error = mesh.Validate(); !error.empty()) {
        if (!entry.broken)
            Log::Warn("mesh '{}' is not drawn: {}", mesh.name, error);
        entry.broken = true;
        return;
    }
    entry.broken = false;
    if (mesh.triangles.empty())
        return;
    auto prepared = std::make_shared<PreparedMesh>();
    prepared->serial = nextSerial_++;
    std::vector<MeshVertex>& packed = prepared->vertices;
    packed.resize(mesh.vertices.size());
    for (size_t i = 0; i < packed.size(); ++i)
        packed[i] = PackVertex(mesh, i);
    prepared->indices = mesh.triangles;
    prepared->faceted = IsFaceted(mesh);
    if (prepared->faceted)
        entry.weldedOf = Weld(packed, prepared->indices);
    SetBounds(*prepared, mesh);
    entry.prepared = std::move(prepared);
}

bool MeshCache::Refresh(Entry& entry, const Mesh& mesh) {
    if (!entry.prepared || !mesh.Validate().empty())
        return false;
    const PreparedMesh& old = *entry.prepared;
    const bool welded = !entry.weldedOf.empty();
    if (mesh.vertices.size() != (welded ? entry.weldedOf.size() : old.vertices.size()) ||
        mesh.triangles.size() != old.indices.size() || IsFaceted(mesh) != old.faceted)
        return false;
    auto weldedOf = [&](uint32_t corner) { return welded ? entry.weldedOf[corner] : corner; };
    for (size_t t = 0; t < mesh.triangles.size(); ++t)
        if (weldedOf(mesh.triangles[t]) != old.indices[t])
            return false;
    // As in Weld, a vertex takes the values of its first corner; each later corner must
    // still agree with it, or the weld no longer holds.
    refreshed_.resize(old.vertices.size());
    uint32_t firstUnseen = 0;
    for (uint32_t corner = 0; corner < mesh.vertices.size(); ++corner) {
        const uint32_t vertex = weldedOf(corner);
        const MeshVertex packed = PackVertex(mesh, corner);
        if (vertex == firstUnseen) {
            refreshed_[vertex] = packed;
            ++firstUnseen;
        } else if (!(VertexKey(packed) == VertexKey(refreshed_[vertex]))) {
            return false;
        }
    }
    // Made here and shared read-only: only the cache writes it, between the renderer's uses.
    auto& prepared = const_cast<PreparedMesh&>(old);
    prepared.vertices.swap(refreshed_);
    SetBounds(prepared, mesh);
    ++prepared.revision;
    return true;
}

void MeshCache::Prune() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->second.source.expired()) {
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace ho
