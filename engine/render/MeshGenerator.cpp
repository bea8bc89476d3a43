/*
 * Builds primitive shapes, height fields and merged meshes on the CPU. The primitives add vertices
 * with normals and texture coordinates through AddGrid and AddDisc, or corner by corner for the
 * box, and AddFacing settles the winding of their triangles. Finish then applies the style. Merge
 * works differently: it copies existing triangles and colours, so it bypasses both AddFacing and
 * Finish.
 */
#include "engine/render/MeshGenerator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace ho {
namespace {

// Appends a triangle turned so that its front faces away from the inside of a convex
// shape (or along `outward` for open surfaces): one rule instead of hand-wound indices.
void AddFacing(Mesh& m, uint32_t a, uint32_t b, uint32_t c, Vector3 outward) {
    // Swapping b and c reverses the cross product. With a = (0, 0, 0), b = (1, 0, 0), c = (0, 0,
    // 1) it is (0, -1, 0); against an outward of up the dot product is -1, so the triangle is
    // stored as a, c, b.
    Vector3 n = glm::cross(m.vertices[b] - m.vertices[a], m.vertices[c] - m.vertices[a]);
    if (glm::dot(n, n) < 1e-14f) return;  // collapsed at a pole
    if (glm::dot(n, outward) < 0.0f) std::swap(b, c);
    m.triangles.insert(m.triangles.end(), {a, b, c});
}

// Triangles of a convex shape around the origin: outward is away from the centre.
void AddConvex(Mesh& m, uint32_t a, uint32_t b, uint32_t c) {
    // The centroid stands in for the outward direction, which holds only while the shape surrounds
    // the origin. Build it centred and move it afterwards, for example through Merge.
    Vector3 centroid = (m.vertices[a] + m.vertices[b] + m.vertices[c]) / 3.0f;
    AddFacing(m, a, b, c, centroid);
}

// Positions, normals and texture coordinates grow together so they stay parallel; colours are left
// to Finish.
uint32_t AddVertex(Mesh& m, Vector3 p, Vector3 n, Vector2 uv) {
    m.vertices.push_back(p);
    m.normals.push_back(n);
    m.uv.push_back(uv);
    return static_cast<uint32_t>(m.vertices.size() - 1);
}

// A grid of (columns + 1) x (rows + 1) vertices made by `at(u, v)`, joined into quads.
template <class At>
void AddGrid(Mesh& m, int columns, int rows, At at, bool convex, Vector3 outward = Vec3::up) {
    // Indices start at base so a grid can be appended to a mesh that already has vertices. Columns
    // and rows must be at least 1, as both are divisors below; the callers ensure it.
    uint32_t base = static_cast<uint32_t>(m.vertices.size());
    for (int r = 0; r <= rows; ++r)
        for (int c = 0; c <= columns; ++c) {
            Vector2 uv{static_cast<float>(c) / columns, static_cast<float>(r) / rows};
            auto [p, n] = at(uv.x, uv.y);
            AddVertex(m, p, n, uv);
        }
    // Rows are stored one after another, columns + 1 vertices each: with 8 columns, column 2 of
    // row 1 is base + 11. On round shapes the last column repeats the first position with u = 1,
    // so the texture does not run backwards across the seam.
    auto index = [&](int c, int r) { return base + static_cast<uint32_t>(r * (columns + 1) + c); };
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c) {
            uint32_t a = index(c, r), b = index(c + 1, r), d = index(c, r + 1), e = index(c + 1, r + 1);
            if (convex) {
                AddConvex(m, a, b, e);
                AddConvex(m, a, e, d);
            } else {
                AddFacing(m, a, b, e, outward);
                AddFacing(m, a, e, d, outward);
            }
        }
}

// A flat disc at height y facing `ny` (+1 up, -1 down).
void AddDisc(Mesh& m, float radius, float y, float ny, int segments) {
    // The disc has its own vertices even where it meets a side wall, so the rim keeps a hard edge
    // in the lighting.
    uint32_t centre = AddVertex(m, {0.0f, y, 0.0f}, {0.0f, ny, 0.0f}, {0.5f, 0.5f});
    for (int s = 0; s <= segments; ++s) {
        float a = 2.0f * PI * s / segments;
        AddVertex(m, {radius * std::cos(a), y, radius * std::sin(a)}, {0.0f, ny, 0.0f},
                  {0.5f + 0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a)});
    }
    // The rim has segments + 1 vertices, the last repeating the first, so the fan needs no
    // wrap-around: with 3 segments the last triangle uses centre + 3 and centre + 4.
    for (int s = 0; s < segments; ++s)
        AddFacing(m, centre, centre + 1 + s, centre + 2 + s, {0.0f, ny, 0.0f});
}

Mesh Finish(Mesh m, const MeshStyle& style) {
    // Flattening comes first because it changes the vertex count, and SetColor sizes the colours
    // to that count. Both bump the version, which is then put back to 1 for the new mesh.
    if (style.flat) m.MakeFlat();
    m.SetColor(style.color);
    m.version = 1;
    return m;
}

}  // namespace

Mesh MeshGenerator::Box(Vector3 size, const MeshStyle& style) {
    Mesh m;
    m.name = "Box";
    Vector3 h = size * 0.5f;
    for (int axis = 0; axis < 3; ++axis)
        for (float sign : {-1.0f, 1.0f}) {
            Vector3 n(0.0f);
            n[axis] = sign;
            Vector3 u(0.0f), v(0.0f);
            u[(axis + 1) % 3] = 1.0f;
            v[(axis + 2) % 3] = 1.0f;
            uint32_t base = static_cast<uint32_t>(m.vertices.size());
            // Corners go round the face, so 0-1-2 and 0-2-3 cover it. For size (2, 4, 6), the
            // first corner of the +X face is (1, -1, -1) times the half size (1, 2, 3), giving (1,
            // -2, -3).
            for (int corner = 0; corner < 4; ++corner) {
                float cu = (corner == 1 || corner == 2) ? 1.0f : -1.0f;
                float cv = corner >= 2 ? 1.0f : -1.0f;
                AddVertex(m, (n + u * cu + v * cv) * h, n, {(cu + 1.0f) * 0.5f, (1.0f - cv) * 0.5f});
            }
            AddFacing(m, base, base + 1, base + 2, n);
            AddFacing(m, base, base + 2, base + 3, n);
        }
    // Already faceted: flat style changes nothing but costs a copy.
    MeshStyle s = style;
    s.flat = false;
    return Finish(std::move(m), s);
}

Mesh MeshGenerator::Sphere(float radius, int segments, int rings, const MeshStyle& style) {
    Mesh m;
    m.name = "Sphere";
    // Three segments and two rings are the least that enclose a volume.
    segments = std::max(segments, 3);
    rings = std::max(rings, 2);
    AddGrid(m, segments, rings, [&](float u, float v) {
        // Theta runs from 0 at the top pole to PI at the bottom. The top row is one point
        // repeated, and AddFacing drops the triangle of each quad that has two corners there.
        float theta = v * PI, phi = u * 2.0f * PI;
        Vector3 n{std::sin(theta) * std::cos(phi), std::cos(theta), std::sin(theta) * std::sin(phi)};
        return std::pair{n * radius, n};
    }, true);
    return Finish(std::move(m), style);
}

Mesh MeshGenerator::Capsule(float radius, float height, int segments, const MeshStyle& style) {
    Mesh m;
    m.name = "Capsule";
    segments = std::max(segments, 3);
    // The height includes both caps: height 2 with radius 0.5 leaves 0.5 on each side of the
    // middle. A height below twice the radius gives 0, a plain sphere.
    float half = std::max(height * 0.5f - radius, 0.0f);
    // Rows of a sphere; the equator row is doubled so the two halves pull apart into the
    // straight part, whose normals stay horizontal.
    int rings = std::max(segments / 2, 2) & ~1;
    // An even ring count puts a row exactly on the equator. With 12 segments there are 6 rings and
    // rows 0 to 7; rows 3 and 4 both get theta PI / 2, one moved up by half, the other down.
    AddGrid(m, segments, rings + 1, [&](float u, float v) {
        // AddGrid passes only fractions, so the row is recovered by rounding; truncating could
        // land one row too low.
        int row = static_cast<int>(std::lround(v * (rings + 1)));
        bool top = row <= rings / 2;
        float theta = static_cast<float>(top ? row : row - 1) / rings * PI, phi = u * 2.0f * PI;
        Vector3 n{std::sin(theta) * std::cos(phi), std::cos(theta), std::sin(theta) * std::sin(phi)};
        return std::pair{n * radius + Vector3(0.0f, top ? half : -half, 0.0f), n};
    }, true);
    return Finish(std::move(m), style);
}

Mesh MeshGenerator::Cylinder(float radius, float height, int segments, const MeshStyle& style) {
    Mesh m;
    m.name = "Cylinder";
    segments = std::max(segments, 3);
    float h = height * 0.5f;
    AddGrid(m, segments, 1, [&](float u, float v) {
        float a = u * 2.0f * PI;
        Vector3 n{std::cos(a), 0.0f, std::sin(a)};
        return std::pair{Vector3(n.x * radius, h - v * height, n.z * radius), n};
    }, true);
    AddDisc(m, radius, h, 1.0f, segments);
    AddDisc(m, radius, -h, -1.0f, segments);
    return Finish(std::move(m), style);
}

Mesh MeshGenerator::Cone(float radius, float height, int segments, const MeshStyle& style) {
    Mesh m;
    m.name = "Cone";
    segments = std::max(segments, 3);
    float h = height * 0.5f;
    // The side normal leans up by radius / height. For radius 1 and height 2 it is (1, 0.5, 0)
    // before normalising, perpendicular to the side's edge (1, -2, 0). The lower bound on height
    // avoids dividing by zero.
    float slope = radius / std::max(height, 1e-6f);
    AddGrid(m, segments, 1, [&](float u, float v) {
        float a = u * 2.0f * PI;
        Vector3 n = glm::normalize(Vector3(std::cos(a), slope, std::sin(a)));
        // v = 0 is the tip; a ring of tip vertices keeps each side's own normal.
        return std::pair{Vector3(std::cos(a) * radius * v, h - v * height, std::sin(a) * radius * v), n};
    }, true);
    AddDisc(m, radius, -h, -1.0f, segments);
    return Finish(std::move(m), style);
}

Mesh MeshGenerator::Plane(Vector2 size, int subdivisions, const MeshStyle& style) {
    Mesh m;
    m.name = "Plane";
    subdivisions = std::max(subdivisions, 1);
    // The convex rule cannot be used here: centroids lie in the plane itself, so their dot product
    // with the normal is 0. Row v = 0 is at +Z, which puts the texture's top there.
    AddGrid(m, subdivisions, subdivisions, [&](float u, float v) {
        return std::pair{Vector3((u - 0.5f) * size.x, 0.0f, (0.5f - v) * size.y), Vec3::up};
    }, false);
    return Finish(std::move(m), style);
}

Mesh MeshGenerator::HeightField(const std::vector<float>& heights, int columns, int rows, Vector2 cellSize,
                                const MeshStyle& style) {
    Mesh m;
    m.name = "HeightField";
    // Heights are stored row by row, columns values each. A wrong count returns an empty,
    // unpainted mesh after the warning.
    if (columns < 2 || rows < 2 || heights.size() != static_cast<size_t>(columns) * rows) {
        Log::Warn("height field of {} x {} samples needs at least 2 x 2 and {} heights, got {}", columns, rows,
                  static_cast<size_t>(std::max(columns, 0)) * std::max(rows, 0), heights.size());
        return m;
    }
    AddGrid(m, columns - 1, rows - 1, [&](float u, float v) {
        int c = static_cast<int>(std::lround(u * (columns - 1))), r = static_cast<int>(std::lround(v * (rows - 1)));
        // Sample (0, 0) sits at the origin and the field extends along +X and +Z; it is not
        // centred like the other shapes.
        return std::pair{Vector3(c * cellSize.x, heights[static_cast<size_t>(r) * columns + c], r * cellSize.y),
                         Vec3::up};
    }, false);
    // The up normals above are placeholders. Smooth ones are computed before Finish, where a flat
    // style replaces them with face normals.
    m.RecalculateNormals();
    return Finish(std::move(m), style);
}

Mesh MeshGenerator::Merge(const std::vector<MeshPart>& parts) {
    Mesh m;
    m.name = "Merged";
    for (const MeshPart& part : parts) {
        if (!part.mesh) continue;
        const Mesh& src = *part.mesh;
        // Validating first is what allows the plain indexing below: each attribute array is then
        // either empty or as long as the vertices.
        if (std::string error = src.Validate(); !error.empty()) {
            Log::Warn("merge skips mesh '{}': {}", src.name, error);
            continue;
        }
        uint32_t base = static_cast<uint32_t>(m.vertices.size());
        // The inverse transpose keeps normals perpendicular under uneven scaling: stretching x by
        // 2 turns (1, 1, 0) into (0.5, 1, 0) before normalising.
        glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(part.transform)));
        for (size_t i = 0; i < src.vertices.size(); ++i) {
            m.vertices.push_back(Vector3(part.transform * Vector4(src.vertices[i], 1.0f)));
            Vector3 n = src.normals.empty() ? Vec3::up : src.normals[i];
            m.normals.push_back(glm::normalize(normalMatrix * n));
            m.uv.push_back(src.uv.empty() ? Vector2(0.0f) : src.uv[i]);
            m.colors.push_back((src.colors.empty() ? Color(1.0f) : src.colors[i]) * part.color);
        }
        // A mirroring transform turns the faces inside out unless the winding flips too.
        bool mirrored = glm::determinant(glm::mat3(part.transform)) < 0.0f;
        for (size_t t = 0; t + 2 < src.triangles.size(); t += 3) {
            uint32_t a = src.triangles[t], b = src.triangles[t + 1], c = src.triangles[t + 2];
            if (mirrored) std::swap(b, c);
            // Source indices shift by the vertices already merged: after a 24-vertex part, index 0
            // of the next becomes 24.
            m.triangles.insert(m.triangles.end(), {base + a, base + b, base + c});
        }
    }
    return m;
}

}  // namespace ho
