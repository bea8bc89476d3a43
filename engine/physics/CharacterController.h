#pragma once
// An upright capsule moved by code. `Move(motion)` sweeps the capsule through the world
// against solid colliders only (triggers never block it), slides along what it hits, steps
// up ledges no higher than `stepOffset`, refuses slopes steeper than `slopeLimit` and
// reports where it touched. Because every move is a sweep, it cannot pass through a
// surface however far it moves in one call. Setting the transform teleports it.
//
// The capsule is also a solid collider on the object's layer: rays and overlaps find it,
// other controllers are blocked by it, and it makes its object a moving body for triggers.
// It stays upright whatever the object's rotation; `center` is in the object's local space.
#include <cstdint>

#include "engine/physics/Collider.h"
#include "engine/physics/Layers.h"
#include "engine/physics/MovingBody.h"

namespace ho {

enum class CollisionFlags : int { NONE = 0, SIDES = 1, ABOVE = 2, BELOW = 4 };
inline CollisionFlags operator|(CollisionFlags a, CollisionFlags b) { return CollisionFlags(int(a) | int(b)); }
inline bool HasFlag(CollisionFlags flags, CollisionFlags f) { return (int(flags) & int(f)) != 0; }

class CharacterController final : public Collider, public MovingBody {
    HO_COMPONENT(CharacterController)
public:
    float radius = 0.5f;        // units
    float height = 2.0f;        // units, full length including both caps
    float skinWidth = 0.005f;   // units kept between the capsule and what it touches
    float stepOffset = 0.3f;    // units: the highest ledge it walks onto
    float slopeLimit = 45.0f;   // degrees: steeper ground acts as a wall
    int collisionMask = Layers::ALL;  // layers whose solid colliders block it

    ColliderShape shapeType() const override { return ColliderShape::CONTROLLER; }

    // Moves by `motion` (world units) and returns where the capsule touched on the way.
    // A non-finite motion is refused (nothing moves, NONE).
    CollisionFlags Move(Vector3 motion);
    // Touched the ground (BELOW) during the last Move.
    bool isGrounded() const { return HasFlag(collisionFlags_, CollisionFlags::BELOW); }
    CollisionFlags collisionFlags() const { return collisionFlags_; }
    // Displacement of the last Move divided by the fixed step when inside one, else by the
    // frame time (units per second).
    Vector3 velocity() const { return velocity_; }

    void Reflect(Reflector& r) override;
    void OnEnable() override;
    void OnDisable() override;

private:
    CollisionFlags collisionFlags_ = CollisionFlags::NONE;
    Vector3 velocity_{0.0f};
    // Shape the physics world last built, to notice edits of the public fields.
    float builtRadius_ = 0.0f;
    float builtHeight_ = 0.0f;
    // Capsule centre where the last Move left it, to tell a teleport from a continued walk.
    Vector3 lastEnd_{0.0f};
    bool hasLastEnd_ = false;
};

}  // namespace ho
