#pragma once
// Exact tests that Bullet only offers through its general (and much slower) contact
// machinery: triangle against an axis-aligned box, a ray against a height-field grid, and
// the contact normal between an upright capsule and an upright cylinder. Engine-internal.
#include <vector>

#include "engine/core/Math.h"

namespace ho {

// True if the triangle and the box (centre, half extents) share a point.
bool TriangleOverlapsBox(Vector3 a, Vector3 b, Vector3 c, Vector3 center, Vector3 half);

struct GridRayHit {
    float t = 0.0f;       // along the segment, 0..1
    Vector3 normal{0.0f}; // in grid space, not normalised
};

// The first crossing of the segment `from`-`to` with a height field in grid space (x and
// z in cells, y in the heights' own units; sample (x, z) at (x, heights[z * columns + x], z);
// cells split along (x, z)-(x + 1, z + 1)). Walks only the cells under the segment and skips
// those whose heights the segment passes above or below.
bool RaycastGrid(const std::vector<float>& heights, int columns, int rows, Vector3 from, Vector3 to, GridRayHit& hit);

// The unit direction from a solid cylinder standing along world up (centre, radius, half
// height) toward the nearest point of an upright segment (centre, half length): the contact
// normal of a capsule round that segment touching the cylinder. False when the segment
// reaches into the cylinder, where there is no such direction.
bool UprightCylinderNormal(Vector3 cylinder, float radius, float halfHeight, Vector3 segment,
                           float segmentHalf, Vector3& normal);

}  // namespace ho
