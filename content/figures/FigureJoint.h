#pragma once
// A part a pose moves: its transform and the rest pose it was built in. Poses are
// offsets from the rest pose, so a figure's proportions live in its builder alone.
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace ho {

class GameObject;

struct FigureJoint {
    Handle<Transform> transform;
    Vector3 restPosition{0.0f};
    Quaternion restRotation{1.0f, 0.0f, 0.0f, 0.0f};
    Vector3 restScale{1.0f};

    // The part's current local pose becomes its rest pose; null gives an empty joint.
    static FigureJoint Of(GameObject* part);
    // False when there is no part (a squirrel without wings) or it was destroyed.
    explicit operator bool() const { return static_cast<bool>(transform); }

    // Rest position moved by `offset` (parent space), rest rotation turned further by
    // `euler` (degrees, in the part's own axes), rest scale times `scale`. Does nothing
    // without a part.
    void Pose(Vector3 offset, Vector3 euler, Vector3 scale = Vec3::one) const;
};

}  // namespace ho
