#pragma once
// Seeded noise that tiles: every function here takes texture coordinates in tile units
// (0..1 across the picture) and an integer number of lattice cells across the tile, so
// the value at u = 1 equals the value at u = 0 and a picture made from it wraps without a
// seam. Frequencies may differ per axis, which stretches the noise into streaks (bark
// furrows, fur strands, wood grain).
#include <cstdint>

#include "engine/core/Math.h"

namespace ho {

// Distances to the nearest and second-nearest feature point of a cellular (Worley)
// pattern, in lattice cells, with the nearest point's cell identity and position.
struct CellSample {
    float f1 = 0.0f;
    float f2 = 0.0f;
    uint32_t id = 0;       // stable per feature point: use it to colour or pick cells
    Vector2 offset{0.0f};  // from the sample to the nearest feature point, in cells
};

class TileNoise {
public:
    explicit TileNoise(uint32_t seed = 1) : seed_(seed) {}

    // Smooth gradient noise, roughly -1..1, with `cells` lattice cells across the tile per
    // axis (each at least 1).
    float Gradient(Vector2 uv, glm::ivec2 cells) const;
    // Fractal sum of `octaves` gradient octaves, each twice the frequency and `gain` times
    // the amplitude of the last, mapped to about 0..1 (clamped).
    float Fbm(Vector2 uv, glm::ivec2 cells, int octaves, float gain = 0.5f) const;
    // Cellular pattern with one jittered feature point per cell; `jitter` 0 puts every
    // point at its cell's centre (a grid), 1 anywhere in the cell.
    CellSample Cells(Vector2 uv, glm::ivec2 cells, float jitter = 1.0f) const;
    // A well-mixed 32-bit hash of a lattice point under this seed, and the same as 0..1.
    uint32_t Hash(int x, int y, uint32_t salt = 0) const;
    float HashUnit(int x, int y, uint32_t salt = 0) const {
        return static_cast<float>(Hash(x, y, salt) >> 8) * (1.0f / 16777216.0f);
    }

private:
    uint32_t seed_;
};

}  // namespace ho
