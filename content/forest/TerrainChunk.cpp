#include "content/forest/TerrainChunk.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace ho {
namespace {

bool OnGrid(const TerrainChunkDefinition& d) {
    return d.cells > 0 && d.step > 0 && d.cells % d.step == 0 && d.firstColumn >= 0 && d.firstRow >= 0 &&
           d.firstColumn + d.cells < forest::kSamples && d.firstRow + d.cells < forest::kSamples;
}

// Appends a triangle turned so that its front looks along `outward`.
void AddFacing(Mesh& m, uint32_t a, uint32_t b, uint32_t c, Vector3 outward) {
    Vector3 n = glm::cross(m.vertices[b] - m.vertices[a], m.vertices[c] - m.vertices[a]);
    if (glm::dot(n, outward) < 0.0f)
        std::swap(b, c);
    m.triangles.insert(m.triangles.end(), {a, b, c});
}

}  // namespace

Mesh TerrainChunk::Build(const Terrain& terrain, const std::vector<Color>& sampleColors,
                         const TerrainChunkDefinition& d) {
    Mesh m;
    m.name = "Terrain Chunk";
    if (!OnGrid(d) || sampleColors.size() != terrain.heights().size()) {
        Log::Warn(
            "terrain chunk at sample ({}, {}) of {} cells every {} samples does not fit the {} x {} grid "
            "and its {} colours",
            d.firstColumn, d.firstRow, d.cells, d.step, forest::kSamples, forest::kSamples,
            sampleColors.size());
        return m;
    }
    const int n = d.cells / d.step;
    auto add = [&](int column, int row, float drop) {
        Vector3 p{column * forest::kCellSize, terrain.sample(column, row) - drop, row * forest::kCellSize};
        m.vertices.push_back(p);
        m.normals.push_back(terrain.SampleNormal(column, row));
        m.uv.push_back(Vector2{p.x, p.z} / forest::kMapSize);
        m.colors.push_back(sampleColors[static_cast<size_t>(row) * forest::kSamples + column]);
        return static_cast<uint32_t>(m.vertices.size() - 1);
    };
    for (int j = 0; j <= n; ++j)
        for (int i = 0; i <= n; ++i)
            add(d.firstColumn + i * d.step, d.firstRow + j * d.step, 0.0f);
    auto index = [n](int i, int j) { return static_cast<uint32_t>(j * (n + 1) + i); };
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i) {
            // The diagonal from (i, j) to (i + 1, j + 1), as in the collider.
            uint32_t a = index(i, j), b = index(i + 1, j), c = index(i, j + 1), e = index(i + 1, j + 1);
            AddFacing(m, a, e, b, Vec3::up);
            AddFacing(m, a, c, e, Vec3::up);
        }

    if (d.skirtDepth > 0.0f) {
        struct Edge {
            int i0, j0, di, dj;  // first vertex and the step along the edge, in mesh vertices
            Vector3 outward;
            bool border;
        };
        const int last = d.firstColumn + d.cells, top = d.firstRow + d.cells;
        const Edge edges[4] = {
            {0, 0, 1, 0, {0.0f, 0.0f, -1.0f}, d.firstRow == 0},
            {0, n, 1, 0, {0.0f, 0.0f, 1.0f}, top == forest::kSamples - 1},
            {0, 0, 0, 1, {-1.0f, 0.0f, 0.0f}, d.firstColumn == 0},
            {n, 0, 0, 1, {1.0f, 0.0f, 0.0f}, last == forest::kSamples - 1},
        };
        for (const Edge& edge : edges) {
            if (edge.border)
                continue;
            for (int k = 0; k < n; ++k) {
                int i0 = edge.i0 + edge.di * k, j0 = edge.j0 + edge.dj * k;
                int i1 = i0 + edge.di, j1 = j0 + edge.dj;
                uint32_t p = index(i0, j0), q = index(i1, j1);
                uint32_t pLow = add(d.firstColumn + i0 * d.step, d.firstRow + j0 * d.step, d.skirtDepth);
                uint32_t qLow = add(d.firstColumn + i1 * d.step, d.firstRow + j1 * d.step, d.skirtDepth);
                AddFacing(m, p, q, qLow, edge.outward);
                AddFacing(m, p, qLow, pLow, edge.outward);
            }
        }
    }
    return m;
}

float TerrainChunk::CoarseHeight(const Terrain& terrain, const TerrainChunkDefinition& d, int i, int j) {
    int ci = std::min(i / d.step * d.step, d.cells - d.step);
    int cj = std::min(j / d.step * d.step, d.cells - d.step);
    float tx = static_cast<float>(i - ci) / d.step, tz = static_cast<float>(j - cj) / d.step;
    int x = d.firstColumn + ci, z = d.firstRow + cj;
    float h00 = terrain.sample(x, z), h10 = terrain.sample(x + d.step, z),
          h01 = terrain.sample(x, z + d.step), h11 = terrain.sample(x + d.step, z + d.step);
    return tx >= tz ? h00 + tx * (h10 - h00) + tz * (h11 - h10) : h00 + tz * (h01 - h00) + tx * (h11 - h01);
}

float TerrainChunk::Error(const Terrain& terrain, const TerrainChunkDefinition& d) {
    if (!OnGrid(d))
        return 0.0f;
    // Both meshes run their diagonals the same way, so the edges of the coarse one lie
    // along edges of the fine one and the two surfaces are furthest apart at a sample.
    float worst = 0.0f;
    for (int j = 0; j <= d.cells; ++j)
        for (int i = 0; i <= d.cells; ++i)
            worst = std::max(worst, std::abs(CoarseHeight(terrain, d, i, j) -
                                             terrain.sample(d.firstColumn + i, d.firstRow + j)));
    return worst;
}

}  // namespace ho
