#pragma once
// A half line from `origin` along `direction` (unit length), in world space.
#include "engine/core/Math.h"

namespace ho {

struct Ray {
    Vector3 origin{0.0f};
    Vector3 direction{0.0f, 0.0f, 1.0f};

    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace ho
