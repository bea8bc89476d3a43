// The ground's drawn squares: on the collider's surface, facing up, closed against their
// coarser neighbours, and refused when they do not fit the grid.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "content/forest/ForestMap.h"
#include "content/forest/ForestPlan.h"
#include "content/forest/TerrainChunk.h"
#include "tests/content/MeshTop.h"

namespace ho::test {
namespace {

const Terrain& Ground() {
    static const Terrain terrain(ForestPlan::kLayoutSeed);
    return terrain;
}

std::vector<Color> Plain() {
    return std::vector<Color>(Ground().heights().size(), Color(1.0f));
}

Vector3 Normal(const Mesh& m, size_t t) {
    const Vector3 &a = m.vertices[m.triangles[t]], &b = m.vertices[m.triangles[t + 1]],
                  &c = m.vertices[m.triangles[t + 2]];
    return glm::cross(b - a, c - a);
}

// Wolf Cliff's square: the steepest ground, where a coarse mesh strays furthest.
constexpr TerrainChunkDefinition kCliff{.firstColumn = 25, .firstRow = 150, .cells = 25};

TEST(TerrainChunkTest, FullDetailLiesOnTheCollidersSurface) {
    Mesh m = TerrainChunk::Build(Ground(), Plain(), kCliff);
    ASSERT_EQ(m.triangleCount(), 25u * 25u * 2u);
    ASSERT_EQ(m.Validate(), "");
    for (size_t t = 0; t < m.triangles.size(); t += 3) {
        // The middle of each triangle: off the cell's diagonal, so a triangulation along
        // the other diagonal would show here.
        Vector3 mid =
            (m.vertices[m.triangles[t]] + m.vertices[m.triangles[t + 1]] + m.vertices[m.triangles[t + 2]]) /
            3.0f;
        ASSERT_NEAR(mid.y, Ground().HeightAt(mid.x, mid.z), 1e-3f) << "triangle " << t / 3;
        ASSERT_GT(Normal(m, t).y, 0.0f) << "triangle " << t / 3 << " faces down";
    }
}

TEST(TerrainChunkTest, CoarseMeshStraysNoFurtherThanTheReportedError) {
    for (int step : {5, 25}) {
        SCOPED_TRACE(step);
        TerrainChunkDefinition coarse = kCliff;
        coarse.step = step;
        float error = TerrainChunk::Error(Ground(), coarse);
        EXPECT_GT(error, 0.5f) << "the cliff should be rough enough to show";
        Mesh m = TerrainChunk::Build(Ground(), Plain(), coarse);
        ASSERT_EQ(m.triangleCount(), static_cast<size_t>(2 * (25 / step) * (25 / step)));
        // Points all over each coarse triangle, against the full-resolution ground there.
        float worst = 0.0f;
        for (size_t t = 0; t < m.triangles.size(); t += 3)
            for (int u = 0; u <= 50; ++u)
                for (int v = 0; u + v <= 50; ++v) {
                    float a = u / 50.0f, b = v / 50.0f;
                    Vector3 p = m.vertices[m.triangles[t]] * (1.0f - a - b) +
                                m.vertices[m.triangles[t + 1]] * a + m.vertices[m.triangles[t + 2]] * b;
                    worst = std::max(worst, std::abs(p.y - Ground().HeightAt(p.x, p.z)));
                }
        EXPECT_LE(worst, error + 1e-3f);
        EXPECT_GE(worst, error * 0.9f) << "the reported error is far above the real one";
    }
}

// Cells kept at full detail among coarse ones (as by the water): every vertex on a coarse
// cell's edge lies on that cell's surface, so no crack opens where the two meet, and the
// full cells follow the ground.
TEST(TerrainChunkTest, FullCellsMeetCoarseOnesWithoutACrack) {
    TerrainChunkDefinition mixed = kCliff;
    mixed.step = 5;
    const int n = 5;
    for (int cj = 0; cj < n; ++cj)
        for (int ci = 0; ci < n; ++ci)
            if ((ci + cj) % 2 == 0 || ci == 2)
                mixed.MakeFullAround(ci * 5 + 2, cj * 5 + 2);  // a sample inside the cell
    int full = 0;
    for (int cj = 0; cj < n; ++cj)
        for (int ci = 0; ci < n; ++ci)
            full += mixed.IsFull(ci, cj);
    ASSERT_EQ(full, 15);
    Mesh m = TerrainChunk::Build(Ground(), Plain(), mixed);
    ASSERT_EQ(m.Validate(), "");
    EXPECT_EQ(m.triangleCount(), static_cast<size_t>(full * 5 * 5 * 2 + (n * n - full) * 2));

    TerrainChunkDefinition coarse = mixed;
    coarse.fullCells.clear();
    Mesh plain = TerrainChunk::Build(Ground(), Plain(), coarse);
    int onEdges = 0;
    for (const Vector3& p : m.vertices) {
        const int i = static_cast<int>(std::lround(p.x / forest::kCellSize)) - mixed.firstColumn;
        const int j = static_cast<int>(std::lround(p.z / forest::kCellSize)) - mixed.firstRow;
        // In which cells the vertex lies; it must follow any coarse one of them.
        bool byCoarse = false;
        for (int cj = std::max(0, (j - 1) / 5); cj <= std::min(n - 1, j / 5); ++cj)
            for (int ci = std::max(0, (i - 1) / 5); ci <= std::min(n - 1, i / 5); ++ci)
                byCoarse |=
                    !mixed.IsFull(ci, cj) && i >= ci * 5 && i <= ci * 5 + 5 && j >= cj * 5 && j <= cj * 5 + 5;
        if (byCoarse) {
            onEdges += i % 5 != 0 || j % 5 != 0;
            EXPECT_NEAR(p.y, TopOf(plain, Matrix4x4(1.0f), p.x, p.z), 1e-3f)
                << "sample (" << i << ", " << j << ")";
        } else {
            EXPECT_NEAR(p.y, Ground().sample(mixed.firstColumn + i, mixed.firstRow + j), 1e-4f);
        }
    }
    EXPECT_GT(onEdges, 0) << "no vertex of a full cell lies along a coarse cell's edge";
}

// Skirts hang from inner edges only, by the depth asked for, and face away from the square.
TEST(TerrainChunkTest, SkirtsHangFromInnerEdgesFacingOut) {
    struct Case {
        const char* where;
        int column, row;
        int skirtedEdges;
    };
    for (const Case& c : {Case{"corner of the map", 0, 0, 2}, Case{"edge of the map", 50, 0, 3},
                          Case{"inside", 50, 50, 4}, Case{"far corner", 175, 175, 2}}) {
        SCOPED_TRACE(c.where);
        TerrainChunkDefinition d{.firstColumn = c.column, .firstRow = c.row, .cells = 25, .step = 5};
        d.skirtDepth = 2.0f;
        Mesh m = TerrainChunk::Build(Ground(), Plain(), d);
        const size_t surface = 5u * 5u * 2u, skirt = 5u * 2u;
        ASSERT_EQ(m.triangleCount(), surface + c.skirtedEdges * skirt);
        Vector2 middle = Vector2(c.column + 12.5f, c.row + 12.5f) * forest::kCellSize;
        for (size_t t = surface * 3; t < m.triangles.size(); t += 3) {
            Vector3 a = m.vertices[m.triangles[t]], n = Normal(m, t);
            EXPECT_NEAR(n.y, 0.0f, 1e-3f) << "a skirt hangs straight down";
            EXPECT_GT(glm::dot(Vector2(n.x, n.z), Vector2(a.x, a.z) - middle), 0.0f) << "faces inwards";
        }
        // Every vertex is on the ground or the skirt's depth below it: two per segment.
        size_t hanging = 0;
        for (const Vector3& v : m.vertices) {
            float below = Ground().HeightAt(v.x, v.z) - v.y;
            EXPECT_TRUE(std::abs(below) < 1e-3f || std::abs(below - 2.0f) < 1e-3f) << below;
            hanging += std::abs(below - 2.0f) < 1e-3f;
        }
        EXPECT_EQ(hanging, c.skirtedEdges * 5u * 2u);
    }
}

TEST(TerrainChunkTest, RefusesSquaresOffTheGrid) {
    struct Case {
        const char* what;
        TerrainChunkDefinition d;
        size_t colors;
    };
    const size_t all = Ground().heights().size();
    for (const Case& c :
         {Case{"step does not divide", {.cells = 25, .step = 4}, all},
          Case{"past the far edge", {.firstColumn = 180, .cells = 25}, all},
          Case{"before the origin", {.firstRow = -5, .cells = 25}, all}, Case{"no cells", {.cells = 0}, all},
          Case{"colours short of the grid", {.cells = 25}, all - 1}}) {
        std::vector<Color> colors(c.colors, Color(1.0f));
        EXPECT_EQ(TerrainChunk::Build(Ground(), colors, c.d).vertexCount(), 0u) << c.what;
    }
}

}  // namespace
}  // namespace ho::test
