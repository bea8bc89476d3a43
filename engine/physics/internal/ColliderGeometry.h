#pragma once
// Where a collider's shape is and how big, in world units: one set of rules shared by the
// Bullet shapes, the triangles handed to the navigation mesh and the debug wireframes, so
// all three agree. Engine-internal.
#include <vector>

#include "engine/core/DebugDraw.h"
#include "engine/core/Math.h"

namespace ho {

class Collider;

struct ScaledSize {
    Vector3 halfExtents{0.0f};  // box; cylinder (radius, height / 2, radius)
    float radius = 0.0f;        // sphere, capsule, cylinder, controller
    float height = 0.0f;        // capsule and controller: full length including the caps
};

// Absolute world scale of the collider's object.
Vector3 WorldScale(const Collider& collider);
ScaledSize ScaledDimensions(const Collider& collider, Vector3 scale);
// World position of local point `center + localOffset` and the shape's world rotation
// (a character controller's capsule stays upright).
void WorldPose(const Collider& collider, Vector3 localOffset, Vector3& position, Quaternion& rotation);

void AppendTriangles(const Collider& collider, std::vector<Vector3>& vertices, std::vector<int>& indices);
// Wireframe lines; a height field is drawn as a coarse grid to keep the count bounded.
void AppendWireFrame(const Collider& collider, Color color, std::vector<DebugLine>& out);

}  // namespace ho
