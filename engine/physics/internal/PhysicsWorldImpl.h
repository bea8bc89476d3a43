#pragma once
// The Bullet side of PhysicsWorld, shared with CharacterController. Engine-internal.
#include <btBulletCollisionCommon.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/internal/ShapeFactory.h"

namespace ho {

class Transform;
class GameObject;

// Broad-phase groups: a pair is only ever formed where a trigger meets something and one
// side moves. Everything else (the terrain against hundreds of trunks) never pairs up.
enum BodyGroup : int {
    SOLID_STATIC = 1 << 6,
    TRIGGER_STATIC = 1 << 7,
    SOLID_MOVING = 1 << 8,
    TRIGGER_MOVING = 1 << 9,
};

struct PhysicsBody {
    Collider* collider = nullptr;
    Transform* transform = nullptr;
    btCollisionObject object;
    BuiltShape shape;
    uint64_t serial = 0;         // grows with each registration; orders events and results
    uint64_t syncedVersion = 0;  // transform version the object was last placed at
    Vector3 builtScale{0.0f};
    const GameObject* mover = nullptr;  // the object whose MovingBody moves this collider
    int group = 0;
    bool inWorld = false;
    bool dirty = false;        // queued for a full refresh
    bool shapeDirty = true;
    size_t index = 0;          // slot in Impl::bodies
};

struct PairKey {
    uint64_t a = 0;  // lower serial
    uint64_t b = 0;
    auto operator<=>(const PairKey&) const = default;
};

// Bullet's group test, and then the layers that ignore each other.
struct LayerPairFilter final : btOverlapFilterCallback {
    const uint32_t* ignored = nullptr;  // per layer: the layers it ignores, as bits
    bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override;
};

struct PhysicsWorld::Impl {
    Impl();
    ~Impl();

    bool LayersMeet(const PhysicsBody& a, const PhysicsBody& b) const;

    // Brings every moved or edited collider up to date; cheap when nothing changed.
    void Sync();
    void SyncBody(PhysicsBody& body);
    void SyncSubtree(const GameObject& object);
    void PlaceObject(PhysicsBody& body);
    void ForgetPairs(uint64_t serial);
    static PhysicsBody* BodyOf(const btCollisionObject* object) {
        return static_cast<PhysicsBody*>(object->getUserPointer());
    }
    static bool Blocks(const PhysicsBody& body, int layerMask, const btCollisionObject* ignore);

    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btCollisionWorld world{&dispatcher, &broadphase, &configuration};

    std::vector<std::unique_ptr<PhysicsBody>> bodies;  // dense; order changes on removal
    std::vector<PhysicsBody*> dirtyBodies;
    std::vector<PhysicsBody*> heightFields;  // cast against by our own grid walk, not Bullet's
    uint64_t nextSerial = 1;
    uint64_t scannedVersion = UINT64_MAX;  // Transform::currentVersion() at the last full scan
    std::vector<PairKey> overlaps;         // sorted; pairs overlapping after the last step
    uint32_t ignoredLayers[32] = {};       // per layer: the layers it forms no pairs with
    LayerPairFilter layerFilter;
};

}  // namespace ho
