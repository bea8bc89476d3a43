/*
 * Hashes the seed with whole-number lattice points, blends the four values around a position and
 * averages ever finer layers of that blend; nothing is stored, so equal seeds and positions give
 * equal noise.
 */
#include "content/forest/ValueNoise.h"

#include <cmath>

namespace ho {

float ValueNoise::Lattice(int x, int z) const {
    uint32_t h =
        seed_ * 0x9E3779B1u ^ static_cast<uint32_t>(x) * 0x85EBCA77u ^ static_cast<uint32_t>(z) * 0xC2B2AE3Du;
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    h *= 0x297A2D39u;
    h ^= h >> 15;
    // The top 24 bits fit a float exactly, so the result spans 0 to 1, both ends included.
    return static_cast<float>(h >> 8) / 16777215.0f;
}

float ValueNoise::At(float x, float z) const {
    // Floor, since a bare cast would truncate toward zero: -0.3 must give cell -1 and weight 0.7.
    float fx = std::floor(x), fz = std::floor(z);
    int ix = static_cast<int>(fx), iz = static_cast<int>(fz);
    float tx = x - fx, tz = z - fz;
    // Smoothstep weights: no creases along the lattice lines.
    tx = tx * tx * (3.0f - 2.0f * tx);
    tz = tz * tz * (3.0f - 2.0f * tz);
    float a = Lattice(ix, iz), b = Lattice(ix + 1, iz), c = Lattice(ix, iz + 1), d = Lattice(ix + 1, iz + 1);
    return (a + (b - a) * tx) + ((c + (d - c) * tx) - (a + (b - a) * tx)) * tz;
}

float ValueNoise::Fractal(float x, float z, int octaves) const {
    float sum = 0.0f, weight = 1.0f, total = 0.0f, scale = 1.0f;
    for (int i = 0; i < octaves; ++i) {
        sum += At(x * scale + 17.3f * i, z * scale - 9.1f * i) * weight;
        total += weight;
        weight *= 0.5f;
        scale *= 2.0f;
    }
    // Three octaves weigh 1 + 0.5 + 0.25 = 1.75; dividing by that keeps the sum within [0, 1]. No
    // octaves give 0.
    return total > 0.0f ? sum / total : 0.0f;
}

}  // namespace ho
