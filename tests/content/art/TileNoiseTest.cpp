// The noise every texture is made of must wrap exactly at the tile's edges.
#include <gtest/gtest.h>

#include "content/art/TileNoise.h"

namespace ho {
namespace {

// Samples tiled noise at points on the unit square and compares results, since a texture made from
// it shows a seam wherever the two edges differ. The first test moves each point by whole tiles
// and expects the same values for several cell grids. The second walks along one row and measures
// the step size, the range and the effect of the seed.
TEST(TileNoiseTest, EveryKindOfNoiseRepeatsAcrossTheTileEdges) {
    TileNoise noise(5);
    for (glm::ivec2 cells : {glm::ivec2(1, 1), glm::ivec2(3, 3), glm::ivec2(7, 2), glm::ivec2(48, 12)}) {
        for (Vector2 uv : {Vector2(0.13f, 0.71f), Vector2(0.5f, 0.02f), Vector2(0.999f, 0.37f)}) {
            // Whole numbers, so each shift lands on the same spot of another tile; the last one
            // also covers negative and multiple tiles.
            for (Vector2 shift : {Vector2(1.0f, 0.0f), Vector2(0.0f, 1.0f), Vector2(-2.0f, 3.0f)}) {
                SCOPED_TRACE(testing::Message() << "cells " << cells.x << "x" << cells.y << " at " << uv.x
                                                << "," << uv.y << " shifted " << shift.x << "," << shift.y);
                EXPECT_NEAR(noise.Gradient(uv, cells), noise.Gradient(uv + shift, cells), 1e-4f);
                EXPECT_NEAR(noise.Fbm(uv, cells, 4), noise.Fbm(uv + shift, cells, 4), 1e-4f);
                CellSample a = noise.Cells(uv, cells), b = noise.Cells(uv + shift, cells);
                EXPECT_NEAR(a.f1, b.f1, 1e-3f);
                EXPECT_NEAR(a.f2, b.f2, 1e-3f);
                EXPECT_EQ(a.id, b.id);
            }
        }
    }
}

TEST(TileNoiseTest, NoiseIsSmoothWithinTheTileAndDependsOnTheSeed) {
    TileNoise a(1), b(2);
    float seedDifference = 0.0f, largestStep = 0.0f, lowest = 1.0f, highest = -1.0f;
    const int steps = 512;
    for (int i = 0; i < steps; ++i) {
        Vector2 uv{static_cast<float>(i) / steps, 0.3f};
        float v = a.Gradient(uv, {8, 8});
        lowest = std::min(lowest, v);
        highest = std::max(highest, v);
        // At i = 511 the neighbour lies at u = 1.0, so the step over the tile's edge is measured
        // too.
        largestStep =
            std::max(largestStep, std::abs(v - a.Gradient(uv + Vector2(1.0f / steps, 0.0f), {8, 8})));
        // Dividing each term by the step count makes the sum a mean difference per sample.
        seedDifference += std::abs(v - b.Gradient(uv, {8, 8})) / steps;
    }
    EXPECT_LT(largestStep, 0.1f) << "one step of 1/512 moves gradient noise only a little";
    EXPECT_GT(highest - lowest, 0.8f) << "the noise uses its range";
    EXPECT_GT(seedDifference, 0.15f) << "another seed gives other noise";
}

}  // namespace
}  // namespace ho
