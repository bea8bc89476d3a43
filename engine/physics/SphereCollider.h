#pragma once
// A sphere; a non-uniform object scale uses its largest axis.
#include "engine/physics/Collider.h"

namespace ho {

class SphereCollider final : public Collider {
    HO_COMPONENT(SphereCollider)
public:
    ColliderShape shapeType() const override { return ColliderShape::SPHERE; }
    float radius() const { return radius_; }  // units, local
    void SetRadius(float radius);

    void Reflect(Reflector& r) override;

private:
    float radius_ = 0.5f;
};

}  // namespace ho
