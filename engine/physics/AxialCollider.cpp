/*
 * Both setters store the absolute value, so -0.5 becomes 0.5, and then call ShapeChanged; the
 * reflected properties write through these setters, so they follow the same steps.
 */
#include "engine/physics/AxialCollider.h"

#include <cmath>

#include "engine/core/Reflect.h"

namespace ho {

void AxialCollider::SetRadius(float radius) {
    radius_ = std::fabs(radius);
    ShapeChanged();
}

void AxialCollider::SetHeight(float height) {
    height_ = std::fabs(height);
    ShapeChanged();
}

void AxialCollider::Reflect(Reflector& r) {
    Collider::Reflect(r);
    r.Property<float>("radius", [this] { return radius_; }, [this](const float& v) { SetRadius(v); });
    r.Property<float>("height", [this] { return height_; }, [this](const float& v) { SetHeight(v); });
}

}  // namespace ho
