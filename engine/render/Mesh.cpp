/*
 * Edits and checks triangle geometry in place. The methods that change the arrays bump version as
 * their last step, which is what tells the renderer to upload again. Bad indices are skipped or
 * dropped by the normal and flattening passes, whereas Validate reports the first problem it meets
 * as text.
 */
#include "engine/render/Mesh.h"

#include <fmt/format.h>

namespace ho {

void Mesh::RecalculateNormals() {
    // Old normals are replaced by zeros, because the loop below adds face normals up per vertex.
    normals.assign(vertices.size(), Vector3(0.0f));
    for (size_t t = 0; t + 2 < triangles.size(); t += 3) {
        uint32_t a = triangles[t], b = triangles[t + 1], c = triangles[t + 2];
        if (a >= vertices.size() || b >= vertices.size() || c >= vertices.size()) continue;
        // The unnormalised cross product weighs each face by its area.
        Vector3 n = glm::cross(vertices[b] - vertices[a], vertices[c] - vertices[a]);
        normals[a] += n;
        normals[b] += n;
        normals[c] += n;
    }
    for (Vector3& n : normals) {
        float len = glm::length(n);
        // A vertex used by no triangle, or only by collapsed ones, has a sum near zero; dividing
        // by it would give NaN, so it gets up instead.
        n = len > 1e-12f ? n / len : Vec3::up;
    }
    ++version;
}

void Mesh::MakeFlat() {
    // An attribute array whose length does not match the vertices is not copied and ends up empty.
    const bool hasUv = uv.size() == vertices.size(), hasColors = colors.size() == vertices.size();
    std::vector<Vector3> v;
    std::vector<Vector2> u;
    std::vector<Color> c;
    for (size_t t = 0; t + 2 < triangles.size(); t += 3) {
        const uint32_t corner[3] = {triangles[t], triangles[t + 1], triangles[t + 2]};
        // A triangle naming a missing vertex cannot be drawn: drop it rather than guess.
        if (corner[0] >= vertices.size() || corner[1] >= vertices.size() || corner[2] >= vertices.size()) continue;
        for (uint32_t index : corner) {
            v.push_back(vertices[index]);
            if (hasUv) u.push_back(uv[index]);
            if (hasColors) c.push_back(colors[index]);
        }
    }
    vertices = std::move(v);
    uv = std::move(u);
    colors = std::move(c);
    // Corners were appended three at a time, so the vertex count is a multiple of 3 and the
    // indices simply count up. A quad with 4 vertices and 6 indices becomes 6 vertices indexed 0
    // to 5.
    triangles.resize(vertices.size());
    normals.resize(vertices.size());
    for (uint32_t i = 0; i < vertices.size(); ++i) triangles[i] = i;
    for (size_t t = 0; t < vertices.size(); t += 3) {
        Vector3 n = glm::cross(vertices[t + 1] - vertices[t], vertices[t + 2] - vertices[t]);
        float len = glm::length(n);
        n = len > 1e-12f ? n / len : Vec3::up;
        normals[t] = normals[t + 1] = normals[t + 2] = n;
    }
    ++version;
}

void Mesh::SetColor(Color color) {
    colors.assign(vertices.size(), color);
    ++version;
}

Bounds Mesh::CalculateBounds() const {
    if (vertices.empty()) return {};
    // Starting from the first vertex, not from zero, keeps the origin out of the box of a mesh
    // that lies away from it.
    Bounds b{vertices[0], vertices[0]};
    for (const Vector3& v : vertices) {
        b.min = glm::min(b.min, v);
        b.max = glm::max(b.max, v);
    }
    return b;
}

std::string Mesh::Validate() const {
    // An empty array passes, since the attributes are optional.
    auto attribute = [&](const char* what, size_t n) -> std::string {
        if (n != 0 && n != vertices.size())
            return fmt::format("{} {} for {} vertices", n, what, vertices.size());
        return {};
    };
    for (const std::string& e : {attribute("normals", normals.size()), attribute("uvs", uv.size()),
                                 attribute("colours", colors.size())})
        if (!e.empty()) return e;
    if (triangles.size() % 3 != 0) return fmt::format("{} triangle indices is not a whole number of triangles",
                                                      triangles.size());
    for (uint32_t index : triangles)
        if (index >= vertices.size())
            return fmt::format("triangle index {} past the {} vertices", index, vertices.size());
    return {};
}

}  // namespace ho
