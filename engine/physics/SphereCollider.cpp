/*
 * Stores the radius as its absolute value, then calls ShapeChanged, and sends writes to the
 * reflected property through the same setter.
 */
#include "engine/physics/SphereCollider.h"

#include <cmath>

#include "engine/core/Reflect.h"

namespace ho {

void SphereCollider::SetRadius(float radius) {
    radius_ = std::fabs(radius);
    ShapeChanged();
}

void SphereCollider::Reflect(Reflector& r) {
    Collider::Reflect(r);
    r.Property<float>("radius", [this] { return radius_; }, [this](const float& v) { SetRadius(v); });
}

}  // namespace ho
