/*
 * Takes a new triangle list only when its indices and coordinates pass validation, then flags the
 * shape for rebuilding. A refused list leaves the old one untouched, and an empty list is
 * accepted.
 */
#include "engine/physics/MeshCollider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Reflect.h"

namespace ho {

bool MeshCollider::SetMesh(std::vector<Vector3> vertices, std::vector<int> indices) {
    const char* problem = nullptr;
    int count = int(vertices.size());
    if (indices.size() % 3 != 0)
        problem = "the number of indices is not a multiple of three";
    else if (!std::all_of(indices.begin(), indices.end(), [&](int i) { return i >= 0 && i < count; }))
        problem = "an index names no vertex";
    else if (!std::all_of(vertices.begin(), vertices.end(), [](const Vector3& v) {
                 return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
             }))
        problem = "a vertex is not finite";
    if (problem) {
        Log::Error("Mesh of '{}' not changed: {}", name(), problem);
        return false;
    }
    // The physics world does not watch these arrays, so ShapeChanged has to follow the replacement
    // or queries would keep using the old triangles.
    vertices_ = std::move(vertices);
    indices_ = std::move(indices);
    ShapeChanged();
    return true;
}

void MeshCollider::Reflect(Reflector& r) {
    Collider::Reflect(r);
    r.Property<int>("triangleCount", [this] { return int(indices_.size() / 3); });
}

}  // namespace ho
