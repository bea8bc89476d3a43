#pragma once
// The rays the squirrel feels its way with: only walkable ground (layer 8) and climbable
// trunks (layer 14) count, and the first such hit in the physics engine's order (by
// distance) is the one that matters.
#include <optional>

#include "engine/core/Math.h"
#include "engine/physics/RaycastHit.h"

namespace ho {

class SurfaceProbe {
public:
    // The nearest ground or trunk hit along `direction` (need not be unit length) within
    // `length`, or none.
    static std::optional<RaycastHit> FirstHit(Vector3 origin, Vector3 direction, float length);
    // The nearest floor a body of water holds a swimmer up on (a solid collider on the
    // water layer, under the surface) along `direction` within `length`, or none.
    static std::optional<RaycastHit> SwimFloor(Vector3 origin, Vector3 direction, float length);
    // Whether the hit is on a climbable trunk.
    static bool IsTrunk(const RaycastHit& hit);
    // Angle in degrees between two directions; 0 when either is zero.
    static float Angle(Vector3 a, Vector3 b);
    // Whether a non-zero `v` points straight up.
    static bool PointsUp(Vector3 v);
};

}  // namespace ho
