/*
 * Answers geometric yes/no questions with plain arithmetic on the arguments, keeping no state
 * between calls. The box test looks for an axis that separates triangle and box, and gives up as
 * soon as one is found. The grid cast clips its segment to the grid, steps cell by cell in order
 * of the segment parameter, and hands the two triangles of a promising cell to a segment-triangle
 * helper. The cylinder test works from distances between two upright axes and needs neither
 * helper.
 */
#include "engine/physics/internal/ShapeTests.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace ho {
namespace {

// Projections of the triangle (already relative to the box centre) and of the box onto
// `axis` do not meet.
bool SeparatedOn(Vector3 axis, Vector3 v0, Vector3 v1, Vector3 v2, Vector3 half) {
    float p0 = glm::dot(axis, v0), p1 = glm::dot(axis, v1), p2 = glm::dot(axis, v2);
    // Half the length of the box's projection, which is centred on 0. The axis need not be unit
    // length, since both sides scale with it. A zero axis gives 0 > 0 and so never separates.
    float r = half.x * std::fabs(axis.x) + half.y * std::fabs(axis.y) + half.z * std::fabs(axis.z);
    return std::min({p0, p1, p2}) > r || std::max({p0, p1, p2}) < -r;
}

// Segment parameter where it crosses triangle (a, b, c) from either side, if it does.
bool SegmentTriangle(Vector3 origin, Vector3 delta, Vector3 a, Vector3 b, Vector3 c, float& t) {
    Vector3 e1 = b - a, e2 = c - a;
    Vector3 p = glm::cross(delta, e2);
    float det = glm::dot(e1, p);
    // The segment is parallel to the triangle or the triangle has no area; dividing by det would
    // be meaningless.
    if (std::fabs(det) < 1e-12f) return false;
    float inv = 1.0f / det;
    Vector3 s = origin - a;
    float u = glm::dot(s, p) * inv;
    // The small slack on u and v keeps a segment aimed at an edge shared by two triangles from
    // slipping between them through rounding.
    if (u < -1e-6f || u > 1.0f + 1e-6f) return false;
    Vector3 q = glm::cross(s, e1);
    float v = glm::dot(delta, q) * inv;
    if (v < -1e-6f || u + v > 1.0f + 1e-6f) return false;
    t = glm::dot(e2, q) * inv;
    return t >= 0.0f && t <= 1.0f;
}

}  // namespace

// Thirteen candidate axes are tried: three of the box, the triangle's normal and nine cross
// products. Comparisons are strict, so shapes that merely touch count as overlapping.
bool TriangleOverlapsBox(Vector3 a, Vector3 b, Vector3 c, Vector3 center, Vector3 half) {
    Vector3 v0 = a - center, v1 = b - center, v2 = c - center;
    // The box's own axes.
    for (int i = 0; i < 3; ++i) {
        float lo = std::min({v0[i], v1[i], v2[i]}), hi = std::max({v0[i], v1[i], v2[i]});
        if (lo > half[i] || hi < -half[i]) return false;
    }
    // The triangle's plane.
    Vector3 e0 = v1 - v0, e1 = v2 - v1, e2 = v0 - v2;
    Vector3 normal = glm::cross(e0, e1);
    if (SeparatedOn(normal, v0, v1, v2, half)) return false;
    // Each box axis crossed with each triangle edge.
    const Vector3 axes[3] = {Vec3::right, Vec3::up, Vec3::forward};
    for (const Vector3& axis : axes)
        for (const Vector3& edge : {e0, e1, e2}) {
            Vector3 sep = glm::cross(axis, edge);
            // An edge parallel to the box axis gives a near-zero product with no usable direction.
            if (glm::dot(sep, sep) > 1e-12f && SeparatedOn(sep, v0, v1, v2, half)) return false;
        }
    return true;
}

// Needs at least 2 columns and 2 rows, so that one cell exists. `hit` is written only when the
// result is true.
bool RaycastGrid(const std::vector<float>& heights, int columns, int rows, Vector3 from, Vector3 to, GridRayHit& hit) {
    Vector3 delta = to - from;
    // Clip to the grid's rectangle.
    float t0 = 0.0f, t1 = 1.0f;
    const float lo[2] = {0.0f, 0.0f}, hi[2] = {float(columns - 1), float(rows - 1)};
    const float start[2] = {from.x, from.z}, dir[2] = {delta.x, delta.z};
    for (int i = 0; i < 2; ++i) {
        // No movement along this axis: the segment is within the grid's span throughout or never.
        if (std::fabs(dir[i]) < 1e-12f) {
            if (start[i] < lo[i] || start[i] > hi[i]) return false;
            continue;
        }
        // Parameters at the two borders. With 5 columns, start x = -2 and delta x = 8, they are
        // 0.25 and 0.75.
        float a = (lo[i] - start[i]) / dir[i], b = (hi[i] - start[i]) / dir[i];
        if (a > b) std::swap(a, b);
        t0 = std::max(t0, a);
        t1 = std::min(t1, b);
        if (t0 > t1) return false;
    }

    auto height = [&](int x, int z) { return heights[size_t(z) * size_t(columns) + size_t(x)]; };
    auto cellOf = [](float v, int cells) { return std::clamp(int(std::floor(v)), 0, cells - 1); };
    Vector3 entry = from + delta * t0;
    // Clamping puts an entry on the far border into the last cell: with 5 columns, x = 4 becomes
    // cell 3.
    int ix = cellOf(entry.x, columns - 1), iz = cellOf(entry.z, rows - 1);
    constexpr float INF = std::numeric_limits<float>::infinity();
    int stepX = delta.x > 0 ? 1 : -1, stepZ = delta.z > 0 ? 1 : -1;
    float tDeltaX = std::fabs(delta.x) > 1e-12f ? 1.0f / std::fabs(delta.x) : INF;
    float tDeltaZ = std::fabs(delta.z) > 1e-12f ? 1.0f / std::fabs(delta.z) : INF;
    // Parameter of the next x grid line: the cell's right side when moving right, its left side
    // otherwise. From x = 0.5 with delta 4 it is 0.125, then grows by 0.25 per cell.
    float tMaxX = tDeltaX < INF ? (float(ix + (stepX > 0)) - from.x) / delta.x : INF;
    float tMaxZ = tDeltaZ < INF ? (float(iz + (stepZ > 0)) - from.z) / delta.z : INF;

    float t = t0;
    for (;;) {
        float tNext = std::min({tMaxX, tMaxZ, t1});
        float ya = from.y + delta.y * t, yb = from.y + delta.y * tNext;
        float h00 = height(ix, iz), h10 = height(ix + 1, iz), h01 = height(ix, iz + 1), h11 = height(ix + 1, iz + 1);
        float cellLo = std::min({h00, h10, h01, h11}), cellHi = std::max({h00, h10, h01, h11});
        // The margin keeps a flat cell, whose lowest and highest heights are equal, from being
        // skipped through rounding.
        if (std::max(ya, yb) >= cellLo - 1e-5f && std::min(ya, yb) <= cellHi + 1e-5f) {
            Vector3 a(float(ix), h00, float(iz)), b(float(ix + 1), h10, float(iz)), c(float(ix), h01, float(iz + 1)),
                d(float(ix + 1), h11, float(iz + 1));
            float best = INF, tt = 0.0f;
            Vector3 normal{0.0f};
            // The whole segment is passed, not the part inside the cell, so `tt` needs no
            // conversion. Both triangles' normals have y = 1, whichever side is hit.
            if (SegmentTriangle(from, delta, a, d, b, tt) && tt < best) {
                best = tt;
                normal = glm::cross(d - a, b - a);
            }
            if (SegmentTriangle(from, delta, a, c, d, tt) && tt < best) {
                best = tt;
                normal = glm::cross(c - a, d - a);
            }
            if (best < INF) {
                hit.t = best;
                hit.normal = normal;
                return true;
            }
        }
        // Must precede the step: when neither x nor z changes, both tMax values are infinite and
        // the segment ends here.
        if (tNext >= t1) return false;
        t = tNext;
        if (tMaxX < tMaxZ) {
            ix += stepX;
            tMaxX += tDeltaX;
        } else {
            iz += stepZ;
            tMaxZ += tDeltaZ;
        }
        if (ix < 0 || iz < 0 || ix >= columns - 1 || iz >= rows - 1) return false;
    }
}

bool UprightCylinderNormal(Vector3 cylinder, float radius, float halfHeight, Vector3 segment,
                           float segmentHalf, Vector3& normal) {
    // Both stand along the same axis, so the nearest points split into a horizontal part
    // (axis to axis, clamped to the cylinder's radius) and a vertical one (the gap between
    // the two spans along the axis, zero where they overlap).
    Vector2 across(segment.x - cylinder.x, segment.z - cylinder.z);
    float fromAxis = glm::length(across);
    // For radius 1 and half height 1 at the origin, a segment at (4, 6, 0) with half length 1
    // gives outside 3 and gap 4, hence normal (0.6, 0.8, 0).
    float outside = std::max(fromAxis - radius, 0.0f);
    float gap = 0.0f;
    if (segment.y - segmentHalf > cylinder.y + halfHeight)
        gap = (segment.y - segmentHalf) - (cylinder.y + halfHeight);
    else if (segment.y + segmentHalf < cylinder.y - halfHeight)
        gap = (segment.y + segmentHalf) - (cylinder.y - halfHeight);
    if (outside < 1e-6f && std::fabs(gap) < 1e-6f)
        return false;
    // Directly over the axis there is no horizontal direction to divide out, so the normal is
    // purely vertical.
    Vector2 out = fromAxis > 1e-9f ? across / fromAxis * outside : Vector2(0.0f);
    normal = glm::normalize(Vector3(out.x, gap, out.y));
    return true;
}

}  // namespace ho
