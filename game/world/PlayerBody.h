#pragma once
// The world's triggers react to the squirrel's body (its character controller), not to
// the reach volume it carries on the same object.
#include "engine/core/Math.h"

namespace ho {

class Collider;

class PlayerBody {
public:
    // Whether `other` is the bound squirrel's body.
    static bool Is(const Collider& other);
    // Where the bound squirrel is; false when none is bound.
    static bool Position(Vector3& out);
};

}  // namespace ho
