#pragma once
// Position, rotation and scale of a GameObject, local to its parent, with the world
// values derived from the hierarchy. +X right, +Y up, +Z forward.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace ho {

enum class Space { Self, World };

class Transform final : public Component {
    HO_COMPONENT(Transform)
public:
    void Reflect(Reflector& r) override;

    Vector3 localPosition() const { return localPosition_; }
    Quaternion localRotation() const { return localRotation_; }
    Vector3 localScale() const { return localScale_; }
    void SetLocalPosition(Vector3 p);
    void SetLocalRotation(Quaternion q);
    void SetLocalScale(Vector3 s);
    Vector3 localEulerAngles() const { return Quat::ToEuler(localRotation_); }
    void SetLocalEulerAngles(Vector3 e) { SetLocalRotation(Quat::Euler(e)); }

    Vector3 position() const;
    Quaternion rotation() const;
    Vector3 lossyScale() const;
    Vector3 eulerAngles() const { return Quat::ToEuler(rotation()); }
    void SetPosition(Vector3 p);
    void SetRotation(Quaternion q);
    void SetEulerAngles(Vector3 e) { SetRotation(Quat::Euler(e)); }
    void SetPositionAndRotation(Vector3 p, Quaternion q);

    Vector3 forward() const { return rotation() * Vec3::forward; }
    Vector3 right() const { return rotation() * Vec3::right; }
    Vector3 up() const { return rotation() * Vec3::up; }
    // Turns the object so that its forward axis is `direction`.
    void SetForward(Vector3 direction) { SetRotation(Quat::LookRotation(direction, Vec3::up)); }

    Matrix4x4 localToWorldMatrix() const;
    Matrix4x4 worldToLocalMatrix() const;
    Vector3 TransformPoint(Vector3 p) const;
    Vector3 InverseTransformPoint(Vector3 p) const;
    Vector3 TransformDirection(Vector3 d) const { return rotation() * d; }
    Vector3 InverseTransformDirection(Vector3 d) const;

    void Translate(Vector3 delta, Space space = Space::Self);
    void Rotate(Vector3 axis, float degrees, Space space = Space::Self);
    void Rotate(Vector3 eulers, Space space = Space::Self);
    void RotateAround(Vector3 point, Vector3 axis, float degrees);
    void LookAt(Vector3 target, Vector3 worldUp = Vec3::up);

    Transform* parent() const;
    size_t childCount() const;
    Transform* GetChild(size_t i) const;
    Transform* Find(std::string_view path) const;
    void SetParent(Transform* parent, bool keepWorldPose = true);

    // Grows whenever this transform or an ancestor changes or moves to another parent:
    // compare with a value remembered earlier to learn whether the world pose may differ.
    uint64_t worldVersion() const;
    // The value worldVersion() may reach next; remembering it marks "seen up to now".
    static uint64_t currentVersion();

private:
    friend class GameObject;
    void Touch();

    Vector3 localPosition_{0.0f};
    Quaternion localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    Vector3 localScale_{1.0f};
    uint64_t version_ = 0;
    // The world matrix as last worked out and the worldVersion() it was worked out at:
    // a still forest of figures nested five deep is asked for it every frame.
    mutable Matrix4x4 world_{1.0f};
    mutable uint64_t worldAt_ = UINT64_MAX;
};

}  // namespace ho
