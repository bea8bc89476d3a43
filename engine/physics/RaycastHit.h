#pragma once
// One hit of a ray: the collider, where and at what distance along the ray.
#include "engine/core/Math.h"

namespace ho {

class Collider;

struct RaycastHit {
    Collider* collider = nullptr;  // valid until its object is destroyed (end of frame)
    Vector3 point{0.0f};           // world space
    Vector3 normal{0.0f};          // surface normal at the point, facing the ray's origin side
    float distance = 0.0f;         // units from the ray's origin
};

}  // namespace ho
