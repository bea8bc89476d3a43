/*
 * Stores each pose local to the parent and derives world values by walking up the parents. World
 * setters convert into the parent's space and end in the local setters, which stamp the transform
 * from one counter shared by all. The cached world matrix is keyed on the newest stamp between
 * here and the root, so moving an ancestor makes it stale without a visit to the descendants.
 */
#include "engine/core/Transform.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"

namespace ho {
namespace {
uint64_t versionCounter = 0;
}

void Transform::Reflect(Reflector& r) {
    r.Property<Vector3>("position", [this] { return position(); }, [this](const Vector3& v) { SetPosition(v); });
    r.Property<Vector3>("localPosition", [this] { return localPosition_; },
                        [this](const Vector3& v) { SetLocalPosition(v); });
    r.Property<Vector3>("eulerAngles", [this] { return eulerAngles(); },
                        [this](const Vector3& v) { SetEulerAngles(v); });
    r.Property<Quaternion>("localRotation", [this] { return localRotation_; },
                           [this](const Quaternion& q) { SetLocalRotation(q); });
    r.Property<Vector3>("localScale", [this] { return localScale_; }, [this](const Vector3& v) { SetLocalScale(v); });
}

// The counter is shared so that a new stamp exceeds every older one. With the parent at 7 and the
// child at 9, moving the parent stamps it 10 and the child's worldVersion() goes from 9 to 10; a
// counter per object would give 8 and hide the move.
void Transform::Touch() { version_ = ++versionCounter; }
uint64_t Transform::currentVersion() { return versionCounter; }

uint64_t Transform::worldVersion() const {
    uint64_t v = version_;
    for (Transform* p = parent(); p; p = p->parent()) v = std::max(v, p->version_);
    return v;
}

void Transform::SetLocalPosition(Vector3 p) {
    localPosition_ = p;
    Touch();
}
void Transform::SetLocalRotation(Quaternion q) {
    localRotation_ = glm::normalize(q);
    Touch();
}
void Transform::SetLocalScale(Vector3 s) {
    localScale_ = s;
    Touch();
}

Transform* Transform::parent() const {
    GameObject* p = gameObject().parent();
    return p ? &p->transform() : nullptr;
}
size_t Transform::childCount() const { return gameObject().childCount(); }
Transform* Transform::GetChild(size_t i) const { return &gameObject().child(i)->transform(); }
Transform* Transform::Find(std::string_view path) const {
    GameObject* o = gameObject().FindChild(path);
    return o ? &o->transform() : nullptr;
}
void Transform::SetParent(Transform* parent, bool keepWorldPose) {
    gameObject().SetParent(parent ? &parent->gameObject() : nullptr, keepWorldPose);
}

Matrix4x4 Transform::localToWorldMatrix() const {
    const uint64_t version = worldVersion();
    // worldAt_ starts at UINT64_MAX, so even a transform still at version 0 works out its matrix
    // on the first call.
    if (version != worldAt_) {
        // Scale acts first, then rotation, then translation: with scale 2, no rotation and
        // position (5,0,0), the local point (1,0,0) lands on (7,0,0).
        Matrix4x4 local = glm::translate(Matrix4x4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
                          glm::scale(Matrix4x4(1.0f), localScale_);
        Transform* p = parent();
        world_ = p ? p->localToWorldMatrix() * local : local;
        worldAt_ = version;
    }
    return world_;
}

Matrix4x4 Transform::worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }

Vector3 Transform::position() const {
    Transform* p = parent();
    return p ? p->TransformPoint(localPosition_) : localPosition_;
}

Quaternion Transform::rotation() const {
    Transform* p = parent();
    return p ? p->rotation() * localRotation_ : localRotation_;
}

Vector3 Transform::lossyScale() const {
    Transform* p = parent();
    // Multiplies axis by axis and ignores rotations, so a rotated child under an unevenly scaled
    // parent gets only an approximation.
    return p ? p->lossyScale() * localScale_ : localScale_;
}

Vector3 Transform::TransformPoint(Vector3 point) const {
    return Vector3(localToWorldMatrix() * Vector4(point, 1.0f));
}

Vector3 Transform::InverseTransformPoint(Vector3 point) const {
    return Vector3(worldToLocalMatrix() * Vector4(point, 1.0f));
}

Vector3 Transform::InverseTransformDirection(Vector3 d) const { return glm::inverse(rotation()) * d; }

void Transform::SetPosition(Vector3 p) {
    Transform* parent = this->parent();
    SetLocalPosition(parent ? parent->InverseTransformPoint(p) : p);
}

void Transform::SetRotation(Quaternion q) {
    Transform* parent = this->parent();
    SetLocalRotation(parent ? glm::inverse(parent->rotation()) * q : q);
}

void Transform::SetPositionAndRotation(Vector3 p, Quaternion q) {
    SetPosition(p);
    SetRotation(q);
}

void Transform::Translate(Vector3 delta, Space space) {
    SetPosition(position() + (space == Space::Self ? rotation() * delta : delta));
}

void Transform::Rotate(Vector3 axis, float degrees, Space space) {
    Quaternion q = Quat::AngleAxis(degrees, axis);
    // A factor on the right turns about the object's own axes, one on the left about the world's.
    if (space == Space::Self)
        SetLocalRotation(localRotation_ * q);
    else
        SetRotation(q * rotation());
}

void Transform::Rotate(Vector3 eulers, Space space) {
    Quaternion q = Quat::Euler(eulers);
    if (space == Space::Self)
        SetLocalRotation(localRotation_ * q);
    else
        SetRotation(q * rotation());
}

void Transform::RotateAround(Vector3 point, Vector3 axis, float degrees) {
    Quaternion q = Quat::AngleAxis(degrees, axis);
    // Both arguments are worked out from the old pose before either is set. A half turn about Y
    // around (1,0,0) takes (2,0,0) to (0,0,0).
    SetPositionAndRotation(point + q * (position() - point), q * rotation());
}

void Transform::LookAt(Vector3 target, Vector3 worldUp) {
    Vector3 direction = target - position();
    // On top of the target there is no direction to face, so the rotation stays as it is.
    if (glm::length(direction) < 1e-9f) return;
    SetRotation(Quat::LookRotation(direction, worldUp));
}

}  // namespace ho
