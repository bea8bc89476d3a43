#pragma once
// Where a mesh of ground lies under a point seen from above: the tests of the drawn
// ground compare the meshes themselves against the water and against each other.
#include <algorithm>
#include <cmath>

#include "engine/core/Math.h"
#include "engine/render/Mesh.h"

namespace ho::test {

// The top of `mesh` (placed by `model`) above (x, z), or -infinity off it. Triangles seen
// edge-on from above (skirts) are passed over.
inline float TopOf(const Mesh& mesh, const Matrix4x4& model, float x, float z) {
    float top = -INFINITY;
    for (size_t t = 0; t + 2 < mesh.triangles.size(); t += 3) {
        Vector3 a = model * Vector4(mesh.vertices[mesh.triangles[t]], 1.0f);
        Vector3 b = model * Vector4(mesh.vertices[mesh.triangles[t + 1]], 1.0f);
        Vector3 c = model * Vector4(mesh.vertices[mesh.triangles[t + 2]], 1.0f);
        float d = (b.z - c.z) * (a.x - c.x) + (c.x - b.x) * (a.z - c.z);
        if (std::abs(d) < 1e-6f)
            continue;
        float u = ((b.z - c.z) * (x - c.x) + (c.x - b.x) * (z - c.z)) / d;
        float v = ((c.z - a.z) * (x - c.x) + (a.x - c.x) * (z - c.z)) / d;
        if (u >= -1e-4f && v >= -1e-4f && u + v <= 1.0f + 1e-4f)
            top = std::max(top, u * a.y + v * b.y + (1.0f - u - v) * c.y);
    }
    return top;
}

}  // namespace ho::test
