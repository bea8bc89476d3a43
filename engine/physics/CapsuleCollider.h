#pragma once
// A capsule along the object's local Y axis; `height` is the full length including both
// caps (a height below twice the radius makes a sphere).
#include "engine/physics/AxialCollider.h"

namespace ho {

class CapsuleCollider final : public AxialCollider {
    HO_COMPONENT(CapsuleCollider)
public:
    ColliderShape shapeType() const override { return ColliderShape::CAPSULE; }
};

}  // namespace ho
