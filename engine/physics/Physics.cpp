/*
 * Forwards the static physics calls to the PhysicsWorld of whichever World is current, adding no
 * checks or state of its own. Argument limits and result order are decided there.
 */
#include "engine/physics/Physics.h"

#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"

namespace ho {
namespace {
// Looked up again on each call and not cached, so calls follow a change of current World.
PhysicsWorld& Current() { return World::Current().GetOrAddSystem<PhysicsWorld>(); }
}  // namespace

std::vector<RaycastHit> Physics::RaycastAll(Vector3 origin, Vector3 direction, float maxDistance, int layerMask) {
    return Current().RaycastAll(origin, direction, maxDistance, layerMask);
}

bool Physics::Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance, int layerMask) {
    return Current().Raycast(origin, direction, hit, maxDistance, layerMask);
}

std::vector<Collider*> Physics::OverlapBox(Vector3 center, Vector3 halfExtents, int layerMask) {
    return Current().OverlapBox(center, halfExtents, layerMask);
}

void Physics::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    Current().IgnoreLayerCollision(layerA, layerB, ignore);
}

}  // namespace ho
