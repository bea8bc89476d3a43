#pragma once
// Base of every collision shape attached to an object: box, sphere, capsule, cylinder,
// height field, triangle mesh and the character controller's capsule.
//
// A collider takes part in physics while it is enabled and its object is active: it
// registers with the World's PhysicsWorld in OnEnable and leaves in OnDisable (so turning it
// off, deactivating or destroying its object ends its trigger overlaps without an exit
// callback). It follows its object's transform: a moved, turned or rescaled object updates
// its shape before the next query or physics step.
//
// Subclasses that override OnEnable or OnDisable must call the base versions.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace ho {

class PhysicsWorld;
struct PhysicsBody;

enum class ColliderShape { BOX, SPHERE, CAPSULE, CYLINDER, HEIGHT_FIELD, MESH, CONTROLLER };

class Collider : public Component {
public:
    ~Collider() override;

    virtual ColliderShape shapeType() const = 0;

    // Offset of the shape from the object's origin, in the object's local space (units).
    Vector3 center() const { return center_; }
    void SetCenter(Vector3 center);
    // A trigger reports overlaps and is seen by queries, but never blocks a controller.
    bool isTrigger() const { return isTrigger_; }
    void SetTrigger(bool trigger);

    // In a physics world now (enabled, object active).
    bool isRegistered() const { return body_ != nullptr; }
    // World-space axis-aligned bounds of the shape as the physics world last saw it;
    // false when the collider is not registered.
    bool GetWorldBounds(Vector3& min, Vector3& max) const;
    // Appends the shape's surface as world-space triangles (curved shapes tessellated).
    void AppendWorldTriangles(std::vector<Vector3>& vertices, std::vector<int>& indices) const;

    // Engine-internal: the physics world's record of this collider (null when unregistered).
    PhysicsBody* body() const { return body_; }
    PhysicsWorld* physicsWorld() const { return world_; }

    void Reflect(Reflector& r) override;
    void OnEnable() override;
    void OnDisable() override;

protected:
    // Subclasses call this after a field that shapes the collider has changed.
    void ShapeChanged();

private:
    friend class PhysicsWorld;
    Vector3 center_{0.0f};
    bool isTrigger_ = false;
    PhysicsWorld* world_ = nullptr;
    PhysicsBody* body_ = nullptr;
};

}  // namespace ho
