#pragma once
// The forest's ground: a grid of heights with rolling noise, the rim of high ground that
// closes the map, the hills, the cliff, the valleys, the lake's bowl and the stream's bed.
// Heights between samples follow the same two triangles per cell as the height-field
// collider, so whatever is placed with HeightAt stands exactly on the collider.
#include <cstdint>
#include <vector>

#include "content/forest/ForestMap.h"
#include "engine/core/Math.h"

namespace ho {

class Terrain {
public:
    explicit Terrain(uint32_t seed);

    const std::vector<float>& heights() const { return heights_; }
    float sample(int x, int z) const { return heights_[static_cast<size_t>(z) * forest::kSamples + x]; }

    // Ground height at a point of the map (clamped to the map's edge).
    float HeightAt(float x, float z) const;
    // Slope of the ground at a point, degrees from level.
    float SlopeAt(float x, float z) const;
    Vector3 NormalAt(float x, float z) const;
    // The smooth surface normal at a grid sample, from the slopes to its four neighbours
    // alike, so no direction of the grid shows in the shading.
    Vector3 SampleNormal(int x, int z) const;
    // A point on the ground.
    Vector3 GroundPoint(float x, float z) const { return {x, HeightAt(x, z), z}; }

    // Distances on the ground plane to the map's features.
    static float DistanceToPath(float x, float z);
    static float DistanceToStream(float x, float z);
    static float DistanceToFord(float x, float z);
    // Under the lake, a swamp pool or the stream.
    bool IsWet(float x, float z) const;
    // Inside the map by `margin` units.
    static bool InsideMap(float x, float z, float margin = 0.0f);

private:
    float Shape(float x, float z, uint32_t seed) const;
    std::vector<float> heights_;
};

}  // namespace ho
