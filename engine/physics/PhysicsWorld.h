#pragma once
// The collision world of one World: every registered collider, the queries, and the fixed
// step that reports trigger overlaps. Reach it with `world.GetOrAddSystem<PhysicsWorld>()`
// or through the statics of Physics.h.
//
// Each fixed step, after FixedUpdate: moved colliders are brought up to date, every pair in
// which at least one side is a trigger and at least one side is a moving body (see
// MovingBody.h) is tested for real overlap of the shapes, and the changes are reported:
// OnTriggerEnter on the first step of an overlap, OnTriggerStay on each later step,
// OnTriggerExit on the first step without it. Layers can be told to ignore each other
// (IgnoreLayerCollision): their colliders then never pair up. Each call goes to every component of the
// collider's object (disabled ones included, so a callback can enable its component), and
// is given the other side's collider; the colliders of one object, or of one moving body,
// never report each other. Events are collected first and delivered afterwards, so
// callbacks may activate, deactivate or destroy anything; an event whose collider was
// turned off by an earlier callback is dropped.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/DebugDraw.h"
#include "engine/core/World.h"
#include "engine/physics/Layers.h"
#include "engine/physics/RaycastHit.h"

namespace ho {

class Collider;
class GameObject;

class PhysicsWorld final : public WorldSystem, public DebugDrawSource {
public:
    PhysicsWorld();
    ~PhysicsWorld() override;

    void FixedStep(float dt) override;
    // Wireframes: solid colliders green, triggers yellow, moving bodies' colliders cyan.
    void CollectDebugLines(std::vector<DebugLine>& out) const override;

    // Every collider the ray touches within maxDistance (one hit per collider, its nearest),
    // triggers included, nearest first. A zero direction, a distance <= 0 or a non-finite
    // argument gives no hits. A ray starting inside a convex shape does not hit that shape.
    std::vector<RaycastHit> RaycastAll(Vector3 origin, Vector3 direction, float maxDistance,
                                       int layerMask = Layers::ALL);
    // The nearest hit of RaycastAll; false if there is none.
    bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance, int layerMask = Layers::ALL);
    // The colliders whose shapes overlap the axis-aligned box, triggers included, in the
    // order they were registered. Zero or non-finite extents give none.
    std::vector<Collider*> OverlapBox(Vector3 center, Vector3 halfExtents, int layerMask = Layers::ALL);

    // Whether colliders on `layerA` and `layerB` (0..31; the same layer twice is allowed)
    // form trigger pairs; all pairs do until told otherwise. Overlaps between them end at
    // once, without an exit. Queries are not affected: they take a layer mask of their own.
    void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    bool GetIgnoreLayerCollision(int layerA, int layerB) const;

    size_t colliderCount() const;
    // Pairs overlapping after the last step (for tests and the debug console).
    size_t overlapCount() const;

    // Called by Collider and MovingBody.
    void Register(Collider& collider);
    void Unregister(Collider& collider);
    void ShapeChanged(Collider& collider);
    void MarkSubtreeDirty(GameObject& object);

    struct Impl;
    Impl& impl() { return *impl_; }

private:
    std::unique_ptr<Impl> impl_;
};

}  // namespace ho
