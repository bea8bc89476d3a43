/*
 * Queues the colliders at and below a component's object so that the physics world looks up their
 * mover again.
 */
#include "engine/physics/MovingBody.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"

namespace ho {

void MovingBody::MovingChanged(Component& self) {
    if (PhysicsWorld* physics = self.world().GetSystem<PhysicsWorld>()) physics->MarkSubtreeDirty(self.gameObject());
}

}  // namespace ho
