#pragma once
// Smooth seeded noise over the plane: the rolling base of the terrain and the small
// variations of colour and size that keep the forest from looking stamped.
#include <cstdint>

namespace ho {

class ValueNoise {
public:
    explicit ValueNoise(uint32_t seed) : seed_(seed) {}
    // Smoothly interpolated lattice noise in [0, 1], one lattice cell per unit.
    float At(float x, float z) const;
    // `octaves` layers, each twice as fine and half as strong; in [0, 1].
    float Fractal(float x, float z, int octaves) const;

private:
    float Lattice(int x, int z) const;
    uint32_t seed_;
};

}  // namespace ho
