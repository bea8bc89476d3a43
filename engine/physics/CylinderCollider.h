#pragma once
// A cylinder along the object's local Y axis, `height` long, centred on `center`.
#include "engine/physics/AxialCollider.h"

namespace ho {

class CylinderCollider final : public AxialCollider {
    HO_COMPONENT(CylinderCollider)
public:
    ColliderShape shapeType() const override { return ColliderShape::CYLINDER; }
};

}  // namespace ho
