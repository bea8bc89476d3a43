#pragma once
// A box, `size` across in the object's local space (scaled with the object).
#include "engine/physics/Collider.h"

namespace ho {

class BoxCollider final : public Collider {
    HO_COMPONENT(BoxCollider)
public:
    ColliderShape shapeType() const override { return ColliderShape::BOX; }
    // Full edge lengths (units); negative values count as their absolute value.
    Vector3 size() const { return size_; }
    void SetSize(Vector3 size);

    void Reflect(Reflector& r) override;

private:
    Vector3 size_{1.0f};
};

}  // namespace ho
