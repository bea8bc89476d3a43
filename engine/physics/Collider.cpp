/*
 * Ties a collider's record in the physics world to its life and settings: enabling registers it,
 * and disabling or destruction removes it. Setters write the field first and then flag the record,
 * so the shape is rebuilt by the next sync and not on the spot. With no world attached a setter
 * just stores the value, and the next registration builds from it.
 */
#include "engine/physics/Collider.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/internal/ColliderGeometry.h"
#include "engine/physics/internal/PhysicsWorldImpl.h"

namespace ho {

Collider::~Collider() {
    // A World being torn down frees its objects without OnDisable.
    if (world_) world_->Unregister(*this);
}

void Collider::SetCenter(Vector3 center) {
    center_ = center;
    ShapeChanged();
}

void Collider::SetTrigger(bool trigger) {
    if (isTrigger_ == trigger) return;
    isTrigger_ = trigger;
    ShapeChanged();
}

void Collider::ShapeChanged() {
    if (world_) world_->ShapeChanged(*this);
}

bool Collider::GetWorldBounds(Vector3& min, Vector3& max) const {
    // Being registered is not enough: a body whose geometry built no shape is kept out of the
    // Bullet world and has no bounds.
    if (!body_ || !body_->inWorld) return false;
    world_->impl().Sync();
    btVector3 lo, hi;
    body_->object.getCollisionShape()->getAabb(body_->object.getWorldTransform(), lo, hi);
    min = {lo.x(), lo.y(), lo.z()};
    max = {hi.x(), hi.y(), hi.z()};
    return true;
}

void Collider::AppendWorldTriangles(std::vector<Vector3>& vertices, std::vector<int>& indices) const {
    AppendTriangles(*this, vertices, indices);
}

void Collider::Reflect(Reflector& r) {
    r.Property<Vector3>("center", [this] { return center_; }, [this](const Vector3& v) { SetCenter(v); });
    r.Property<bool>("isTrigger", [this] { return isTrigger_; }, [this](const bool& v) { SetTrigger(v); });
}

void Collider::OnEnable() { world().GetOrAddSystem<PhysicsWorld>().Register(*this); }

void Collider::OnDisable() {
    if (world_) world_->Unregister(*this);
}

}  // namespace ho
