#pragma once
// One square of the terrain's grid as its own mesh, in world space. The forest is drawn
// as a grid of these, so the renderer skips the squares out of view and draws the far
// ones from a coarser mesh.
//
// Every mesh of a square follows the collider's triangulation at its own spacing (each
// cell's diagonal from its lowest to its highest corner in X and Z), and takes its normals
// and colours from the full-resolution ground at its vertices, so a coarse square shades
// like the fine one it stands in for. Where a coarse square meets a fine one their edges
// differ between the coarse vertices; a skirt hanging down from each inner edge of the
// square, deep enough to cover that difference, fills the gap that would open there.
// (The vertex colours go coarse too: a square may leave its far mesh out where that
// would lose what the ground shows, such as the stream's bed.)
#include <cstdint>
#include <vector>

#include "content/forest/Terrain.h"
#include "engine/render/Mesh.h"

namespace ho {

struct TerrainChunkDefinition {
    int firstColumn = 0;  // grid sample of the square's corner nearest the origin
    int firstRow = 0;
    int cells = 20;  // cells along each side; a multiple of `step`
    int step = 1;    // samples between the mesh's vertices: 1 is full detail
    // How far the skirts hang below the edges (metres; 0 = no skirts). Edges on the map's
    // border get none: nothing is seen from beyond it.
    float skirtDepth = 0.0f;
    // Per cell of `step` samples, row by row: drawn at full detail all the same (empty:
    // none is). Where such a cell meets a coarse one, its edge follows the coarse one's,
    // so no crack opens between them.
    std::vector<uint8_t> fullCells{};

    bool IsFull(int cellColumn, int cellRow) const;
    // Makes full every cell that grid sample (i, j) of the square lies in.
    void MakeFullAround(int i, int j);
};

class TerrainChunk {
public:
    // The square's mesh, coloured from `sampleColors` (one per grid sample, row by row);
    // empty, with a logged warning, when the square does not lie on the grid, `cells` is
    // not a multiple of `step` or the colours do not cover the grid.
    static Mesh Build(const Terrain& terrain, const std::vector<Color>& sampleColors,
                      const TerrainChunkDefinition& definition);

    // How far a mesh of `step` strays from the full-resolution ground anywhere in the
    // square, in metres (0 for a square off the grid).
    static float Error(const Terrain& terrain, const TerrainChunkDefinition& definition);
    // The height a mesh of `step` gives the grid sample (i, j) of a square on the grid,
    // counted from the square's corner (0..cells): the ground's own where every cell
    // around the sample is full, else the coarse surface's.
    static float CoarseHeight(const Terrain& terrain, const TerrainChunkDefinition& definition, int i, int j);
};

}  // namespace ho
