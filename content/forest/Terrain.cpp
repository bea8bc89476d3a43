/*
 * Builds the forest's ground as a square grid of heights, then answers questions about it. The
 * constructor evaluates Shape once per grid point, mixing seeded noise with the map's fixed
 * landmarks. Height queries interpolate that grid, and NormalAt and SlopeAt build on them in turn.
 * Distances to paths, streams and fords come straight from the map constants, so Shape can use
 * them while the grid is still being filled. IsWet combines both sources.
 */
#include "content/forest/Terrain.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "content/forest/ValueNoise.h"

namespace ho {
namespace {

using forest::kPlaces;

// Eases from 0 at edge0 to 1 at edge1, flat at both ends so blended ground shows no crease. The
// edges must differ, as their gap is the divisor. A quarter of the way gives 0.0625 * 2.5, about
// 0.16.
float Smooth(float edge0, float edge1, float x) {
    float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

float Distance(forest::MapPoint a, float x, float z) {
    return std::hypot(x - a.x, z - a.z);
}

// A rounded hill of height 1 at its centre, falling to about 0.37 at one radius and 0.02 at two.
float Bump(forest::MapPoint at, float radius, float x, float z) {
    float d = Distance(at, x, z) / radius;
    return std::exp(-d * d);
}

// Only the first count points are used, so an array may be longer than its line. With fewer than
// two points there is no segment and the result is the largest float.
template <size_t N>
float DistanceToPolyline(const std::array<forest::MapPoint, N>& points, int count, float x, float z) {
    float best = std::numeric_limits<float>::max();
    for (int i = 0; i + 1 < count; ++i) {
        Vector2 a{points[i].x, points[i].z}, b{points[i + 1].x, points[i + 1].z}, p{x, z};
        Vector2 ab = b - a;
        // Projects the point onto the segment; clamping makes the nearer end count when the
        // projection falls beyond it. Neighbouring points must differ, since the squared length is
        // the divisor.
        float t = std::clamp(glm::dot(p - a, ab) / glm::dot(ab, ab), 0.0f, 1.0f);
        best = std::min(best, glm::length(p - (a + ab * t)));
    }
    return best;
}

// The lake's bowl: deepest in the middle, a gentle beach around it.
float LakeProfile(float r, float radius) {
    // Both branches give 0.3 below the water level at the rim, so bowl and beach meet without a
    // step.
    if (r < radius)
        return forest::kWaterLevel - 4.0f * (1.0f - (r / radius) * (r / radius)) - 0.3f;
    return forest::kWaterLevel - 0.3f + (r - radius) * 0.25f;
}

// Wolf Cliff: a plateau with a sheer face everywhere but along the Wolf Path, where the
// ground ramps up so that the path (and the wolves) can reach the top.
float CliffHeight(float x, float z) {
    const auto& cliff = kPlaces[forest::WOLF_CLIFF];
    const auto& path = kPlaces[forest::WOLF_PATH];
    Vector2 toPoint{x - cliff.center.x, z - cliff.center.z};
    Vector2 toPath = glm::normalize(Vector2{path.center.x - cliff.center.x, path.center.z - cliff.center.z});
    float d = glm::length(toPoint);
    // Cosine of the angle away from the path's direction, zero behind the cliff. The centre has no
    // direction, so it skips the division.
    float facing = d > 0.001f ? std::max(0.0f, glm::dot(toPoint / d, toPath)) : 0.0f;
    // The high power keeps the ramp narrow: 45 degrees off the path, facing is 0.71 and ramp only
    // 0.06, so the slope is under 7 wide instead of 48.
    float ramp = std::pow(facing, 8.0f);
    float width = 4.0f + 44.0f * ramp;
    return 17.0f * (1.0f - Smooth(cliff.radius - width * 0.35f, cliff.radius + width * 0.65f, d));
}

}  // namespace

Terrain::Terrain(uint32_t seed) {
    heights_.resize(static_cast<size_t>(forest::kSamples) * forest::kSamples);
    for (int z = 0; z < forest::kSamples; ++z)
        for (int x = 0; x < forest::kSamples; ++x)
            heights_[static_cast<size_t>(z) * forest::kSamples + x] =
                Shape(x * forest::kCellSize, z * forest::kCellSize, seed);
}

// Order matters: hills and dips add up first, then the clearing, the Dead Giant, the swamp and the
// lake each pull the ground towards their own level, overriding what came before. Streams are cut
// last, or those blends would fill them in. The seed affects only the noise, so landmarks stay
// put.
float Terrain::Shape(float x, float z, uint32_t seed) const {
    ValueNoise noise(seed);
    float h = 6.0f + 7.0f * (noise.Fractal(x / 70.0f, z / 70.0f, 4) - 0.5f) +
              1.6f * (noise.Fractal(x / 16.0f, z / 16.0f, 2) - 0.5f);

    // High ground all round closes the map without a wall.
    float edge = std::min({x, z, forest::kMapSize - x, forest::kMapSize - z});
    // The rise is quadratic: 12 at the border, 3 at half the distance, nothing from 45 inwards.
    if (edge < 45.0f)
        h += 12.0f * ((45.0f - edge) / 45.0f) * ((45.0f - edge) / 45.0f);

    h += 9.0f * Bump(kPlaces[forest::LITTLE_HILL].center, 20.0f, x, z);
    for (const auto& peak : forest::kTwinPeaks)
        h += 13.0f * Bump(peak, 15.0f, x, z);
    h += 3.5f * Bump(kPlaces[forest::SNAKE_LAIR].center, 14.0f, x, z);
    h -= 5.0f * Bump(kPlaces[forest::AMANITA_VALLEY].center, 24.0f, x, z);
    h -= 3.5f * Bump(kPlaces[forest::MUSHROOM_HOLLOW].center, 12.0f, x, z);
    h += CliffHeight(x, z);

    // The start clearing and the flat ground of the Dead Giant.
    h += (6.0f - h) * (1.0f - Smooth(forest::kStartClearingRadius, forest::kStartClearingRadius + 18.0f,
                                     Distance(forest::kStartClearing, x, z)));
    const auto& giant = kPlaces[forest::DEAD_GIANT];
    h += (5.5f - h) * (1.0f - Smooth(giant.radius, giant.radius + 14.0f, Distance(giant.center, x, z)));

    // The swamp lies at the water's level, the noise deciding where it is wet.
    const auto& swamp = kPlaces[forest::SWAMP];
    // Noise of 0.5 puts the ground 0.45 above the water; below 0.125 it dips under.
    float swampLevel = forest::kWaterLevel + 0.45f + 1.2f * (noise.At(x / 7.0f, z / 7.0f) - 0.5f);
    h += (swampLevel - h) *
         (1.0f - Smooth(swamp.radius - 4.0f, swamp.radius + 16.0f, Distance(swamp.center, x, z)));

    const auto& lake = kPlaces[forest::WATER];
    float r = Distance(lake.center, x, z);
    h += (LakeProfile(r, lake.radius) - h) * (1.0f - Smooth(lake.radius, lake.radius + 16.0f, r));

    float carve = 1.0f - Smooth(1.5f, 5.0f, DistanceToStream(x, z));
    // Fades the cut out around fords, leaving the bed uncut within 2 of one so that it can be
    // crossed.
    carve *= Smooth(2.0f, forest::kFordRadius + 2.0f, DistanceToFord(x, z));
    h -= 1.4f * carve;
    return h;
}

float Terrain::HeightAt(float x, float z) const {
    float limit = forest::kMapSize - 0.001f;
    float gx = std::clamp(x, 0.0f, limit) / forest::kCellSize,
          gz = std::clamp(z, 0.0f, limit) / forest::kCellSize;
    // Stops at the last cell, so that ix + 1 and iz + 1 remain valid samples.
    int ix = std::min(static_cast<int>(gx), forest::kSamples - 2),
        iz = std::min(static_cast<int>(gz), forest::kSamples - 2);
    float tx = gx - ix, tz = gz - iz;
    float h00 = sample(ix, iz), h10 = sample(ix + 1, iz), h01 = sample(ix, iz + 1),
          h11 = sample(ix + 1, iz + 1);
    // The cell's diagonal runs from (0, 0) to (1, 1), as in the collider.
    if (tx >= tz)
        return h00 + tx * (h10 - h00) + tz * (h11 - h10);
    // Both triangles agree on the diagonal, so there is no seam. In the other one, tx 0.75 and tz
    // 0.25 weigh h00, h10 and h11 by 0.25, 0.5 and 0.25.
    return h00 + tz * (h01 - h00) + tx * (h11 - h01);
}

Vector3 Terrain::NormalAt(float x, float z) const {
    const float e = forest::kCellSize * 0.5f;
    float dx = HeightAt(x + e, z) - HeightAt(x - e, z), dz = HeightAt(x, z + e) - HeightAt(x, z - e);
    return glm::normalize(Vector3{-dx, 2.0f * e, -dz});
}

// Normal at a grid point from its neighbours. On the border one neighbour is missing, so the
// difference is one-sided and divided by the span really covered.
Vector3 Terrain::SampleNormal(int x, int z) const {
    const int last = forest::kSamples - 1;
    int x0 = std::max(x - 1, 0), x1 = std::min(x + 1, last), z0 = std::max(z - 1, 0),
        z1 = std::min(z + 1, last);
    float dx = (sample(x1, z) - sample(x0, z)) / ((x1 - x0) * forest::kCellSize);
    float dz = (sample(x, z1) - sample(x, z0)) / ((z1 - z0) * forest::kCellSize);
    return glm::normalize(Vector3{-dx, 1.0f, -dz});
}

float Terrain::SlopeAt(float x, float z) const {
    // The normal's y is the cosine of the slope: 0 degrees is level. Rounding could push it just
    // past 1, where acos gives NaN, hence the clamp.
    return glm::degrees(std::acos(std::clamp(NormalAt(x, z).y, -1.0f, 1.0f)));
}

float Terrain::DistanceToPath(float x, float z) {
    float best = std::numeric_limits<float>::max();
    for (const auto& path : forest::kPaths)
        best = std::min(best, DistanceToPolyline(path.points, path.count, x, z));
    return best;
}

float Terrain::DistanceToStream(float x, float z) {
    return std::min(
        DistanceToPolyline(forest::kStreamIn, static_cast<int>(forest::kStreamIn.size()), x, z),
        DistanceToPolyline(forest::kStreamOut, static_cast<int>(forest::kStreamOut.size()), x, z));
}

float Terrain::DistanceToFord(float x, float z) {
    float best = std::numeric_limits<float>::max();
    for (const auto& ford : forest::kFords)
        best = std::min(best, Distance(ford, x, z));
    return best;
}

bool Terrain::IsWet(float x, float z) const {
    float h = HeightAt(x, z);
    const auto& lake = kPlaces[forest::WATER];
    if (Distance(lake.center, x, z) < lake.radius + 3.0f && h < forest::kWaterLevel + 0.3f)
        return true;
    const auto& swamp = kPlaces[forest::SWAMP];
    if (Distance(swamp.center, x, z) < swamp.radius + 6.0f && h < forest::kWaterLevel + 0.65f)
        return true;
    // Streams go by distance, not height: their bed is cut relative to the local ground, so it may
    // lie well above the water level.
    return DistanceToStream(x, z) < 4.0f && DistanceToFord(x, z) > forest::kFordRadius;
}

bool Terrain::InsideMap(float x, float z, float margin) {
    return x >= margin && z >= margin && x <= forest::kMapSize - margin && z <= forest::kMapSize - margin;
}

}  // namespace ho
