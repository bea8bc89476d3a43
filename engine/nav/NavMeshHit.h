#pragma once
// A point found on the navigation mesh.
#include "engine/core/Math.h"

namespace ho {

struct NavMeshHit {
    Vector3 position{0.0f};  // on the mesh surface, world space
    float distance = 0.0f;   // units from the queried point
};

}  // namespace ho
