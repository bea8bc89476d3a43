/*
 * Turns a collider's local settings and its object's transform into world-space sizes, poses,
 * triangles and debug lines. WorldScale feeds ScaledDimensions, and AppendTriangles uses both
 * together with WorldPose to build round shapes, while boxes, height fields and meshes send their
 * points through the object's transform instead. AppendWireFrame draws the edges of those
 * triangles, except for height fields, which it samples directly as a grid. The append functions
 * only add to the caller's vectors, and nothing is cached between calls, so each result reflects
 * the collider and transform at that moment.
 */
#include "engine/physics/internal/ColliderGeometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/Transform.h"
#include "engine/physics/AxialCollider.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/HeightFieldCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/SphereCollider.h"

namespace ho {
namespace {

constexpr int SEGMENTS = 12;  // around the axis of round shapes
constexpr int RINGS = 4;      // per hemisphere

// A surface of revolution about local Y: `profile` lists (radius, y) from bottom to top.
void AppendRevolution(const std::vector<Vector2>& profile, Vector3 position, Quaternion rotation,
                      std::vector<Vector3>& vertices, std::vector<int>& indices) {
    // Indices are offset by the vertices already present, so several shapes can share one pair of
    // vectors.
    int base = int(vertices.size());
    for (const Vector2& p : profile)
        for (int s = 0; s < SEGMENTS; ++s) {
            float a = 2.0f * std::numbers::pi_v<float> * float(s) / SEGMENTS;
            vertices.push_back(position + rotation * Vector3(p.x * std::cos(a), p.y, p.x * std::sin(a)));
        }
    for (int ring = 0; ring + 1 < int(profile.size()); ++ring)
        for (int s = 0; s < SEGMENTS; ++s) {
            int a = base + ring * SEGMENTS + s;
            // The modulo joins the last segment back to the first: with 12 segments, s = 11 pairs
            // with vertex 0 of the same ring.
            int b = base + ring * SEGMENTS + (s + 1) % SEGMENTS;
            int c = a + SEGMENTS;
            int d = b + SEGMENTS;
            // Counter-clockwise seen from outside.
            indices.insert(indices.end(), {a, c, b, b, c, d});
        }
}

// Height includes both caps: radius 0.5 and height 2 give half = 0.5, so y runs from -1 to 1. A
// height below twice the radius clamps half to 0 and leaves a sphere of the full radius. The
// equator appears once in each loop, and the band between those two rings forms the straight side.
std::vector<Vector2> CapsuleProfile(float radius, float height) {
    float half = std::max(0.0f, height * 0.5f - radius);
    std::vector<Vector2> profile;
    for (int i = 0; i <= RINGS; ++i) {
        float a = -0.5f * std::numbers::pi_v<float> * float(RINGS - i) / RINGS;
        profile.push_back({radius * std::cos(a), -half + radius * std::sin(a)});
    }
    for (int i = 0; i <= RINGS; ++i) {
        float a = 0.5f * std::numbers::pi_v<float> * float(i) / RINGS;
        profile.push_back({radius * std::cos(a), half + radius * std::sin(a)});
    }
    return profile;
}

}  // namespace

// The absolute value keeps sizes from turning negative on a mirrored object.
Vector3 WorldScale(const Collider& collider) { return glm::abs(collider.transform().lossyScale()); }

ScaledSize ScaledDimensions(const Collider& collider, Vector3 scale) {
    ScaledSize out;
    // Round shapes must stay round, so the larger of the X and Z scales applies to both
    // directions.
    float across = std::max(scale.x, scale.z);
    // The casts below are unchecked and rely on each shapeType being returned only by the matching
    // class.
    switch (collider.shapeType()) {
        case ColliderShape::BOX:
            out.halfExtents = static_cast<const BoxCollider&>(collider).size() * 0.5f * scale;
            break;
        case ColliderShape::SPHERE:
            // A sphere takes the largest of all three axes: radius 0.5 at scale (1, 3, 2) becomes
            // 1.5.
            out.radius = static_cast<const SphereCollider&>(collider).radius() * std::max(across, scale.y);
            break;
        case ColliderShape::CAPSULE:
        case ColliderShape::CYLINDER: {
            const auto& axial = static_cast<const AxialCollider&>(collider);
            out.radius = axial.radius() * across;
            out.height = axial.height() * scale.y;
            out.halfExtents = {out.radius, out.height * 0.5f, out.radius};
            break;
        }
        case ColliderShape::CONTROLLER: {
            const auto& controller = static_cast<const CharacterController&>(collider);
            // The controller's radius and height are read directly as fields, so their signs are
            // dropped here.
            out.radius = std::fabs(controller.radius) * across;
            out.height = std::fabs(controller.height) * scale.y;
            break;
        }
        // These have no single size; their points are transformed one by one in AppendTriangles.
        case ColliderShape::HEIGHT_FIELD:
        case ColliderShape::MESH:
            break;
    }
    return out;
}

// The offset is added to the center in local space, so the object's scale and rotation act on it
// too. A controller's rotation is always identity, which keeps its capsule upright when the object
// tilts, although its position still follows the full transform.
void WorldPose(const Collider& collider, Vector3 localOffset, Vector3& position, Quaternion& rotation) {
    const Transform& t = collider.transform();
    position = t.TransformPoint(collider.center() + localOffset);
    rotation = collider.shapeType() == ColliderShape::CONTROLLER ? Quat::identity : t.rotation();
}

void AppendTriangles(const Collider& collider, std::vector<Vector3>& vertices, std::vector<int>& indices) {
    const Transform& t = collider.transform();
    ScaledSize size = ScaledDimensions(collider, WorldScale(collider));
    Vector3 position;
    Quaternion rotation;
    WorldPose(collider, Vec3::zero, position, rotation);
    int base = int(vertices.size());
    switch (collider.shapeType()) {
        case ColliderShape::BOX: {
            Vector3 half = static_cast<const BoxCollider&>(collider).size() * 0.5f;
            for (int i = 0; i < 8; ++i) {
                Vector3 corner((i & 1) ? half.x : -half.x, (i & 2) ? half.y : -half.y, (i & 4) ? half.z : -half.z);
                // Corners use the unscaled half size because TransformPoint applies the scale;
                // using size.halfExtents here would scale twice.
                vertices.push_back(t.TransformPoint(collider.center() + corner));
            }
            // Corner index bits: 1 = +X, 2 = +Y, 4 = +Z; faces counter-clockwise from outside.
            static constexpr int faces[12][3] = {{0, 2, 1}, {1, 2, 3}, {4, 5, 6}, {5, 7, 6}, {0, 1, 4}, {1, 5, 4},
                                                 {2, 6, 3}, {3, 6, 7}, {0, 4, 2}, {2, 4, 6}, {1, 3, 5}, {3, 7, 5}};
            for (const auto& f : faces) indices.insert(indices.end(), {base + f[0], base + f[1], base + f[2]});
            break;
        }
        case ColliderShape::SPHERE:
            // A height of exactly two radii makes the straight part zero, so the capsule profile
            // becomes a sphere.
            AppendRevolution(CapsuleProfile(size.radius, 2.0f * size.radius), position, rotation, vertices, indices);
            break;
        case ColliderShape::CAPSULE:
        case ColliderShape::CONTROLLER:
            AppendRevolution(CapsuleProfile(size.radius, size.height), position, rotation, vertices, indices);
            break;
        case ColliderShape::CYLINDER: {
            float h = size.height * 0.5f;
            // The zero-radius rings at both ends close the cylinder with flat caps.
            AppendRevolution({{0.0f, -h}, {size.radius, -h}, {size.radius, h}, {0.0f, h}}, position, rotation, vertices,
                             indices);
            break;
        }
        case ColliderShape::HEIGHT_FIELD: {
            const auto& field = static_cast<const HeightFieldCollider&>(collider);
            int columns = field.columns(), rows = field.rows();
            // Fewer than two samples along either side leave no cell to triangulate, so nothing is
            // added.
            if (columns < 2 || rows < 2) break;
            Matrix4x4 m = t.localToWorldMatrix();
            const auto& heights = field.heights();
            vertices.reserve(vertices.size() + size_t(columns) * size_t(rows));
            for (int z = 0; z < rows; ++z)
                for (int x = 0; x < columns; ++x) {
                    // Sample (0, 0) sits at the collider's center and the grid extends towards +X
                    // and +Z. Heights are stored row by row along X: with 5 columns, x = 2, z = 1
                    // reads index 7.
                    Vector3 local = collider.center() + Vector3(float(x) * field.cellSize(),
                                                                heights[size_t(z) * size_t(columns) + size_t(x)],
                                                                float(z) * field.cellSize());
                    vertices.push_back(Vector3(m * Vector4(local, 1.0f)));
                }
            indices.reserve(indices.size() + size_t(columns - 1) * size_t(rows - 1) * 6);
            for (int z = 0; z + 1 < rows; ++z)
                for (int x = 0; x + 1 < columns; ++x) {
                    int a = base + z * columns + x, b = a + 1, c = a + columns, d = c + 1;
                    // Split along a-d; both triangles face up.
                    indices.insert(indices.end(), {a, d, b, a, c, d});
                }
            break;
        }
        case ColliderShape::MESH: {
            const auto& mesh = static_cast<const MeshCollider&>(collider);
            Matrix4x4 m = t.localToWorldMatrix();
            for (const Vector3& v : mesh.vertices()) vertices.push_back(Vector3(m * Vector4(collider.center() + v, 1.0f)));
            for (int i : mesh.indices()) indices.push_back(base + i);
            break;
        }
    }
}

void AppendWireFrame(const Collider& collider, Color color, std::vector<DebugLine>& out) {
    if (collider.shapeType() == ColliderShape::HEIGHT_FIELD) {
        const auto& field = static_cast<const HeightFieldCollider&>(collider);
        int columns = field.columns(), rows = field.rows();
        if (columns < 2 || rows < 2) return;
        Matrix4x4 m = collider.transform().localToWorldMatrix();
        // Thins large grids to limit the line count: 256 samples on the longer side give a stride
        // of 4, while anything below 128 keeps every sample.
        int stride = std::max(1, std::max(columns, rows) / 64);
        auto point = [&](int x, int z) {
            Vector3 local = collider.center() + Vector3(float(x) * field.cellSize(),
                                                        field.heights()[size_t(z) * size_t(columns) + size_t(x)],
                                                        float(z) * field.cellSize());
            return Vector3(m * Vector4(local, 1.0f));
        };
        // Testing x + stride rather than x keeps the far end of each line inside the height array.
        for (int z = 0; z < rows; z += stride)
            for (int x = 0; x + stride < columns; x += stride) out.push_back({point(x, z), point(x + stride, z), color});
        for (int x = 0; x < columns; x += stride)
            for (int z = 0; z + stride < rows; z += stride) out.push_back({point(x, z), point(x, z + stride), color});
        return;
    }
    std::vector<Vector3> vertices;
    std::vector<int> indices;
    AppendTriangles(collider, vertices, indices);
    // Each triangle adds three lines, with the modulo closing the last edge, so edges shared by
    // two triangles are drawn twice: a box gives 36 lines.
    for (size_t i = 0; i + 2 < indices.size(); i += 3)
        for (int e = 0; e < 3; ++e)
            out.push_back({vertices[size_t(indices[i + e])], vertices[size_t(indices[i + (e + 1) % 3])], color});
}

}  // namespace ho
