#pragma once
// One seedable generator for the whole game, so a seed (--seed) replays a run.
#include <cstdint>

namespace ho {

class RandomGenerator {
public:
    explicit RandomGenerator(uint32_t seed = 0) { InitState(seed); }
    void InitState(uint32_t seed);
    uint32_t NextUInt();
    // Uniform in [0, 1], both ends included.
    float Value();
    // Uniform float in [min, max], both ends included.
    float Range(float min, float max);
    // Uniform int in [min, max); min when max <= min.
    int Range(int min, int max);

private:
    uint64_t state_[2];
};

// The current World's generator.
class Random {
public:
    static void InitState(uint32_t seed);
    static float value();
    static float Range(float min, float max);
    static int Range(int min, int max);
};

}  // namespace ho
