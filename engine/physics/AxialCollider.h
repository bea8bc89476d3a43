#pragma once
// Common part of the round shapes standing along the object's local Y axis (capsule,
// cylinder): a radius and a height. The radius scales with the larger of the object's X
// and Z scales, the height with Y.
#include "engine/physics/Collider.h"

namespace ho {

class AxialCollider : public Collider {
public:
    float radius() const { return radius_; }  // units, local
    float height() const { return height_; }  // units, local; a capsule's includes both caps
    void SetRadius(float radius);
    void SetHeight(float height);

    void Reflect(Reflector& r) override;

private:
    float radius_ = 0.5f;
    float height_ = 2.0f;
};

}  // namespace ho
