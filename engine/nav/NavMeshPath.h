#pragma once
// A path over the navigation mesh: the straight-line corners from start to end.
#include <vector>

#include "engine/core/Math.h"

namespace ho {

enum class NavMeshPathStatus {
    PATH_COMPLETE,  // reaches the requested end
    PATH_PARTIAL,   // the end is unreachable: ends at the reachable point nearest to it
    PATH_INVALID,   // no path (no mesh, or the start or end is not near the mesh)
};

struct NavMeshPath {
    NavMeshPathStatus status = NavMeshPathStatus::PATH_INVALID;
    // The start first and the (reached) end last; empty when invalid.
    std::vector<Vector3> corners;

    // Length along the corners (units); 0 for fewer than two corners.
    float Length() const {
        float length = 0.0f;
        for (size_t i = 1; i < corners.size(); ++i)
            length += glm::distance(corners[i - 1], corners[i]);
        return length;
    }
    void Clear() {
        status = NavMeshPathStatus::PATH_INVALID;
        corners.clear();
    }
};

}  // namespace ho
