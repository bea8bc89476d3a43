/*
 * Reflected writes to the size go through SetSize, so they also get the absolute value and
 * ShapeChanged call.
 */
#include "engine/physics/BoxCollider.h"

#include "engine/core/Reflect.h"

namespace ho {

void BoxCollider::SetSize(Vector3 size) {
    size_ = glm::abs(size);
    ShapeChanged();
}

void BoxCollider::Reflect(Reflector& r) {
    Collider::Reflect(r);
    r.Property<Vector3>("size", [this] { return size_; }, [this](const Vector3& v) { SetSize(v); });
}

}  // namespace ho
