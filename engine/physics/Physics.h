#pragma once
// Queries on the current World's physics (see PhysicsWorld.h for what each returns).
#include <limits>
#include <vector>

#include "engine/physics/Layers.h"
#include "engine/physics/RaycastHit.h"

namespace ho {

class Collider;

class Physics {
public:
    // Infinity is accepted as a distance: PhysicsWorld cuts it to its own longest ray before
    // computing the end point, so no infinite coordinate reaches Bullet.
    static constexpr float INFINITE_DISTANCE = std::numeric_limits<float>::infinity();

    static std::vector<RaycastHit> RaycastAll(Vector3 origin, Vector3 direction,
                                              float maxDistance = INFINITE_DISTANCE, int layerMask = Layers::ALL);
    static bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance = INFINITE_DISTANCE,
                        int layerMask = Layers::ALL);
    static std::vector<Collider*> OverlapBox(Vector3 center, Vector3 halfExtents, int layerMask = Layers::ALL);
    // Colliders on the two layers form no trigger pairs (see PhysicsWorld.h).
    static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
};

}  // namespace ho
