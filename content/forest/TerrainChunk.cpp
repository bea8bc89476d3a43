#include "content/forest/TerrainChunk.h"

#include <algorithm>
#include <cmath>
#include <utility>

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

// The first and last cell along one axis that sample `at` lies in: one inside a cell,
// two on the line between cells.
std::pair<int, int> CellsAround(const TerrainChunkDefinition& d, int at) {
    const int n = d.cells / d.step;
    const int cell = std::min(at / d.step, n - 1);
    const bool between = at % d.step == 0 && at > 0 && at < d.cells;
    return {between ? cell - 1 : cell, cell};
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
    // Vertices by grid sample of the square, made when a triangle first needs them.
    std::vector<int> made(static_cast<size_t>((d.cells + 1) * (d.cells + 1)), -1);
    auto add = [&](int i, int j, float drop) {
        const int column = d.firstColumn + i, row = d.firstRow + j;
        Vector3 p{column * forest::kCellSize, CoarseHeight(terrain, d, i, j) - drop, row * forest::kCellSize};
        m.vertices.push_back(p);
        m.normals.push_back(terrain.SampleNormal(column, row));
        m.uv.push_back(Vector2{p.x, p.z} / forest::kMapSize);
        m.colors.push_back(sampleColors[static_cast<size_t>(row) * forest::kSamples + column]);
        return static_cast<uint32_t>(m.vertices.size() - 1);
    };
    auto vertex = [&](int i, int j) {
        int& v = made[static_cast<size_t>(j * (d.cells + 1) + i)];
        if (v < 0)
            v = static_cast<int>(add(i, j, 0.0f));
        return static_cast<uint32_t>(v);
    };
    // A quad of samples (i, j) to (i + size, j + size) as two triangles, the diagonal from
    // (i, j) to the far corner, as in the collider.
    auto quad = [&](int i, int j, int size) {
        uint32_t a = vertex(i, j), b = vertex(i + size, j), c = vertex(i, j + size),
                 e = vertex(i + size, j + size);
        AddFacing(m, a, e, b, Vec3::up);
        AddFacing(m, a, c, e, Vec3::up);
    };
    for (int cj = 0; cj < n; ++cj)
        for (int ci = 0; ci < n; ++ci) {
            if (!d.IsFull(ci, cj)) {
                quad(ci * d.step, cj * d.step, d.step);
                continue;
            }
            for (int j = 0; j < d.step; ++j)
                for (int i = 0; i < d.step; ++i)
                    quad(ci * d.step + i, cj * d.step + j, 1);
        }

    if (d.skirtDepth > 0.0f) {
        struct Edge {
            int i0, j0, di, dj;  // first sample and the direction along the edge
            int ci0, cj0;        // the cell along the edge at its start
            Vector3 outward;
            bool border;
        };
        const int last = d.firstColumn + d.cells, top = d.firstRow + d.cells;
        const Edge edges[4] = {
            {0, 0, 1, 0, 0, 0, {0.0f, 0.0f, -1.0f}, d.firstRow == 0},
            {0, d.cells, 1, 0, 0, n - 1, {0.0f, 0.0f, 1.0f}, top == forest::kSamples - 1},
            {0, 0, 0, 1, 0, 0, {-1.0f, 0.0f, 0.0f}, d.firstColumn == 0},
            {d.cells, 0, 0, 1, n - 1, 0, {1.0f, 0.0f, 0.0f}, last == forest::kSamples - 1},
        };
        for (const Edge& edge : edges) {
            if (edge.border)
                continue;
            for (int k = 0; k < n; ++k) {
                // Along a full cell the edge has every sample, along a coarse one its ends.
                const bool full = d.IsFull(edge.ci0 + edge.di * k, edge.cj0 + edge.dj * k);
                const int stride = full ? 1 : d.step;
                for (int s = 0; s < d.step; s += stride) {
                    int i0 = edge.i0 + edge.di * (k * d.step + s), j0 = edge.j0 + edge.dj * (k * d.step + s);
                    int i1 = i0 + edge.di * stride, j1 = j0 + edge.dj * stride;
                    uint32_t p = vertex(i0, j0), q = vertex(i1, j1);
                    uint32_t pLow = add(i0, j0, d.skirtDepth), qLow = add(i1, j1, d.skirtDepth);
                    AddFacing(m, p, q, qLow, edge.outward);
                    AddFacing(m, p, qLow, pLow, edge.outward);
                }
            }
        }
    }
    return m;
}

void TerrainChunkDefinition::MakeFullAround(int i, int j) {
    const int n = cells / step;
    fullCells.resize(static_cast<size_t>(n * n));
    const auto [firstColumn, lastColumn] = CellsAround(*this, i);
    const auto [firstRow, lastRow] = CellsAround(*this, j);
    for (int cz = firstRow; cz <= lastRow; ++cz)
        for (int cx = firstColumn; cx <= lastColumn; ++cx)
            fullCells[static_cast<size_t>(cz * n + cx)] = 1;
}

bool TerrainChunkDefinition::IsFull(int cellColumn, int cellRow) const {
    const int n = cells / step;
    if (fullCells.empty() || cellColumn < 0 || cellRow < 0 || cellColumn >= n || cellRow >= n)
        return false;
    return fullCells[static_cast<size_t>(cellRow * n + cellColumn)] != 0;
}

float TerrainChunk::CoarseHeight(const Terrain& terrain, const TerrainChunkDefinition& d, int i, int j) {
    // The first coarse cell the sample lies in gives the height; along a shared edge all
    // give the same.
    const auto [firstColumn, lastColumn] = CellsAround(d, i);
    const auto [firstRow, lastRow] = CellsAround(d, j);
    for (int cz = firstRow; cz <= lastRow; ++cz)
        for (int cx = firstColumn; cx <= lastColumn; ++cx) {
            if (d.IsFull(cx, cz))
                continue;
            const int ci = cx * d.step, cj = cz * d.step;
            const float tx = static_cast<float>(i - ci) / d.step, tz = static_cast<float>(j - cj) / d.step;
            const int x = d.firstColumn + ci, z = d.firstRow + cj;
            const float h00 = terrain.sample(x, z), h10 = terrain.sample(x + d.step, z),
                        h01 = terrain.sample(x, z + d.step), h11 = terrain.sample(x + d.step, z + d.step);
            return tx >= tz ? h00 + tx * (h10 - h00) + tz * (h11 - h10)
                            : h00 + tz * (h01 - h00) + tx * (h11 - h01);
        }
    return terrain.sample(d.firstColumn + i, d.firstRow + j);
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
