/*
 * Keeps one PhysicsBody per registered collider and uses Bullet to find contacts, not to simulate
 * forces. Register and Unregister maintain the records; ShapeChanged and MarkSubtreeDirty only
 * queue them, and Sync applies the queue and any transform changes before a step, ray, box query
 * or debug drawing. FixedStep compares the pairs touching now with those of the previous step and
 * sends enter, stay and exit callbacks. Each registration gets its own serial, which orders events
 * and query results and tells a live registration from an ended one.
 */
#include "engine/physics/PhysicsWorld.h"

#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/HeightFieldCollider.h"
#include "engine/physics/MovingBody.h"
#include "engine/physics/internal/ColliderGeometry.h"
#include "engine/physics/internal/PhysicsWorldImpl.h"
#include "engine/physics/internal/ShapeTests.h"

namespace ho {
namespace {

// Rays longer than this are cut short: Bullet's ray tests lose precision on huge spans.
constexpr float MAX_RAY_DISTANCE = 100000.0f;

btVector3 ToBt(Vector3 v) {
    return {v.x, v.y, v.z};
}
Vector3 FromBt(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
bool Finite(Vector3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// Bullet forms a pair only if each side's group is in the other's mask, so this table must stay
// symmetric. It admits what Qualifies can accept: at least one trigger and at least one mover. Two
// solids are never paired, nor are two static bodies.
int MaskFor(int group) {
    switch (group) {
        case SOLID_STATIC:
            return TRIGGER_MOVING;
        case TRIGGER_STATIC:
            return SOLID_MOVING | TRIGGER_MOVING;
        case SOLID_MOVING:
            return TRIGGER_STATIC | TRIGGER_MOVING;
        default:
            return SOLID_STATIC | TRIGGER_STATIC | SOLID_MOVING | TRIGGER_MOVING;
    }
}

// The nearest object at or above the collider's whose MovingBody component is on.
const GameObject* FindMover(const Collider& collider) {
    // The search starts at the collider's own object, so a moving child under a moving parent is
    // its own mover. The dynamic_cast crosses from Component to MovingBody, which are separate
    // bases of the same component.
    for (const GameObject* o = &collider.gameObject(); o; o = o->parent())
        for (size_t i = 0; i < o->componentCount(); ++i) {
            Component* c = o->component(i);
            if (dynamic_cast<MovingBody*>(c) && c->isActiveAndEnabled())
                return o;
        }
    return nullptr;
}

bool Qualifies(const PhysicsBody& a, const PhysicsBody& b) {
    if (!a.collider->isTrigger() && !b.collider->isTrigger())
        return false;
    if (!a.mover && !b.mover)
        return false;
    if (&a.collider->gameObject() == &b.collider->gameObject())
        return false;
    // Colliders under the same mover count as one body and never report each other. A collider
    // under mover M still pairs with a static one or with one under another mover.
    return !(a.mover && a.mover == b.mover);
}

enum class TriggerKind { ENTER, STAY, EXIT };

// Events wait in a list while callbacks run, so they hold handles that can be checked again later.
// The serials record which registration of each collider was meant.
struct TriggerEvent {
    TriggerKind kind;
    Handle<Collider> a, b;
    uint64_t serialA, serialB;
};

bool Live(const Handle<Collider>& h, uint64_t serial) {
    Collider* c = h.get();
    // A collider switched off and on again has a new body with a new serial, so events queued for
    // its earlier registration are dropped.
    return c && c->body() && c->body()->serial == serial;
}

const char* HookName(TriggerKind kind) {
    switch (kind) {
        case TriggerKind::ENTER:
            return "OnTriggerEnter";
        case TriggerKind::STAY:
            return "OnTriggerStay";
        default:
            return "OnTriggerExit";
    }
}

// Delivers one event to every component of `target`'s object while both sides stay live.
void Deliver(const TriggerEvent& e, Collider& target, Collider& other) {
    GameObject& object = target.gameObject();
    // The component list is copied as handles first, because a callback may add or remove
    // components while the loop runs.
    std::vector<Handle<Component>> components;
    components.reserve(object.componentCount());
    for (size_t i = 0; i < object.componentCount(); ++i)
        components.emplace_back(object.component(i));
    World& world = object.world();
    for (const auto& h : components) {
        // Checked again before each component: an earlier callback may have unregistered either
        // collider, and then the remaining components hear nothing.
        if (!Live(e.a, e.serialA) || !Live(e.b, e.serialB))
            return;
        Component* c = h.get();
        if (!c)
            continue;
        world.Guarded(c, HookName(e.kind), [&] {
            switch (e.kind) {
                case TriggerKind::ENTER:
                    c->OnTriggerEnter(other);
                    break;
                case TriggerKind::STAY:
                    c->OnTriggerStay(other);
                    break;
                case TriggerKind::EXIT:
                    c->OnTriggerExit(other);
                    break;
            }
        });
    }
}

// Where the ray from `origin` along the unit `direction` first enters a cylinder collider,
// as a distance, with the surface normal there. Bullet's ray cast against a cylinder misses
// about one ray in a hundred that should hit its side and reports normals up to ten degrees
// off; code that keeps a body on a trunk by probing it every step cannot live with either.
bool RayCylinder(const Collider& cylinder, Vector3 origin, Vector3 direction, float& distance,
                 Vector3& normal) {
    // Splits the ray into parts along and across the cylinder's axis. The across part against the
    // radius gives the side hit, the along part against the half height gives the caps, and the
    // nearer one wins. A ray that starts inside the cylinder reports no hit.
    ScaledSize size = ScaledDimensions(cylinder, WorldScale(cylinder));
    Vector3 centre;
    Quaternion rotation;
    WorldPose(cylinder, Vec3::zero, centre, rotation);
    Vector3 axis = rotation * Vec3::up;
    Vector3 from = origin - centre;
    float half = size.height * 0.5f, radius = size.radius;
    float fromAlong = glm::dot(from, axis), dirAlong = glm::dot(direction, axis);
    Vector3 fromAcross = from - fromAlong * axis, dirAcross = direction - dirAlong * axis;
    bool hit = false;
    float a = glm::dot(dirAcross, dirAcross), b = glm::dot(fromAcross, dirAcross);
    float c = glm::dot(fromAcross, fromAcross) - radius * radius;
    // Solves |fromAcross + t * dirAcross| = radius, taking the smaller root as the entry point.
    // With radius 1 and a start 3 units from the axis heading straight at it, a = 1, b = -3, c =
    // 8, so t = (3 - 1) / 1 = 2. A start within the radius (c <= 0) or a ray parallel to the axis
    // can only enter through a cap.
    if (c > 0.0f && a > 1e-12f && b * b - a * c >= 0.0f) {
        float t = (-b - std::sqrt(b * b - a * c)) / a;
        if (t >= 0.0f && std::abs(fromAlong + t * dirAlong) <= half) {
            distance = t;
            normal = glm::normalize(fromAcross + t * dirAcross);
            hit = true;
        }
    }
    for (float side : {1.0f, -1.0f}) {
        // Only a start beyond a cap's plane can enter through that cap. With half = 1, fromAlong =
        // 3 and dirAlong = -1, the top cap gives t = (1 - 3) / -1 = 2 and the bottom one is
        // skipped. On an exact tie at the rim the side's normal stays.
        if (side * fromAlong <= half || std::abs(dirAlong) < 1e-12f)
            continue;  // inside this cap's plane, or running along it
        float t = (side * half - fromAlong) / dirAlong;
        Vector3 at = fromAcross + t * dirAcross;
        if (t >= 0.0f && glm::dot(at, at) <= radius * radius && (!hit || t < distance)) {
            distance = t;
            normal = side * axis;
            hit = true;
        }
    }
    return hit;
}

// Collects every collider a ray touches, keeping each one's nearest hit.
struct AllHitsCallback final : btCollisionWorld::RayResultCallback {
    struct Entry {
        PhysicsBody* body;
        float fraction;
        btVector3 normal;
    };
    AllHitsCallback(int mask, Vector3 from, Vector3 direction, float length)
        : layerMask(mask), origin(from), unit(direction), distance(length) {}

    // Height fields are cast separately and cylinders exactly (RayCylinder).
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* body = PhysicsWorld::Impl::BodyOf(static_cast<btCollisionObject*>(proxy->m_clientObject));
        if (!Layers::InMask(body->collider->gameObject().layer, layerMask))
            return false;
        if (body->collider->shapeType() == ColliderShape::CYLINDER) {
            float along = 0.0f;
            Vector3 normal{0.0f};
            // The distance is stored as a fraction of the ray length so it sorts together with
            // Bullet's own hits: 20 units along a 50 unit ray is 0.4. Returning false afterwards
            // keeps Bullet from casting against the cylinder as well.
            if (RayCylinder(*body->collider, origin, unit, along, normal) && along <= distance &&
                std::none_of(entries.begin(), entries.end(), [&](const Entry& e) { return e.body == body; }))
                entries.push_back({body, along / distance, btVector3(normal.x, normal.y, normal.z)});
            return false;
        }
        return body->collider->shapeType() != ColliderShape::HEIGHT_FIELD;
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        PhysicsBody* body = PhysicsWorld::Impl::BodyOf(r.m_collisionObject);
        btVector3 normal = normalInWorldSpace
                               ? r.m_hitNormalLocal
                               : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        m_collisionObject = r.m_collisionObject;
        // A mesh can report several triangles for one ray, so an existing entry is replaced only
        // by a nearer hit.
        auto it =
            std::find_if(entries.begin(), entries.end(), [&](const Entry& e) { return e.body == body; });
        if (it == entries.end())
            entries.push_back({body, float(r.m_hitFraction), normal});
        else if (r.m_hitFraction < it->fraction)
            *it = {body, float(r.m_hitFraction), normal};
        return m_closestHitFraction;  // stays 1: keep collecting past this hit
    }

    int layerMask;
    Vector3 origin, unit;
    float distance;
    // Filled from needsCollision too, which Bullet calls on a const callback.
    mutable std::vector<Entry> entries;
};

struct ProxyCollector final : btBroadphaseAabbCallback {
    bool process(const btBroadphaseProxy* proxy) override {
        objects.push_back(static_cast<const btCollisionObject*>(proxy->m_clientObject));
        return true;
    }
    std::vector<const btCollisionObject*> objects;
};

// Whether any triangle of a mesh or height field touches a world-space box.
struct TriangleBoxTest final : btTriangleCallback {
    TriangleBoxTest(const btTransform& t, Vector3 c, Vector3 h) : toWorld(t), center(c), half(h) {}
    void processTriangle(btVector3* triangle, int, int) override {
        // The traversal cannot be stopped from here, so once one triangle touches, the rest are
        // passed over cheaply.
        if (found)
            return;
        Vector3 v[3];
        for (int i = 0; i < 3; ++i)
            v[i] = FromBt(toWorld * triangle[i]);
        found = TriangleOverlapsBox(v[0], v[1], v[2], center, half);
    }
    btTransform toWorld;
    Vector3 center, half;
    bool found = false;
};

bool BoxTouches(const btCollisionObject& object, const BuiltShape& shape, Vector3 center, Vector3 half,
                const btBoxShape& box) {
    const btTransform& t = object.getWorldTransform();
    if (shape.concave) {
        // The box's bounds in the shape's own space, from its eight corners.
        btTransform inverse = t.inverse();
        // lo and hi start inverted, so the first corner sets both. For a rotated object these
        // bounds are larger than the box itself; they only choose candidate triangles, and
        // TriangleBoxTest decides in world space.
        btVector3 lo(BT_LARGE_FLOAT, BT_LARGE_FLOAT, BT_LARGE_FLOAT), hi = -lo;
        for (int i = 0; i < 8; ++i) {
            Vector3 corner = center + Vector3((i & 1) ? half.x : -half.x, (i & 2) ? half.y : -half.y,
                                              (i & 4) ? half.z : -half.z);
            btVector3 p = inverse * ToBt(corner);
            lo.setMin(p);
            hi.setMax(p);
        }
        TriangleBoxTest test(t, center, half);
        static_cast<const btConcaveShape*>(shape.shape.get())->processAllTriangles(&test, lo, hi);
        return test.found;
    }
    // GJK on the shapes' cores; the margins (a sphere's radius, a capsule's) are added back.
    const auto* convex = static_cast<const btConvexShape*>(shape.shape.get());
    btTransform boxAt(btQuaternion::getIdentity(), ToBt(center));
    btGjkEpaSolver2::sResults result;
    // Distance returns true when the cores are apart. A sphere of radius 0.5 has a point as its
    // core: 0.4 from the box it touches, 0.6 away it does not. The strict comparison leaves out
    // shapes that just meet. When the cores are not apart, only a Penetrating status counts, so a
    // failed GJK run means no touch.
    if (btGjkEpaSolver2::Distance(&box, boxAt, convex, t, t.getOrigin() - boxAt.getOrigin(), result))
        return result.distance < box.getMargin() + convex->getMargin();
    return result.status == btGjkEpaSolver2::sResults::Penetrating;
}

// Casts in the grid's own space: cells along x and z, the stored heights along y.
bool RaycastHeightField(const PhysicsBody& body, const btVector3& from, const btVector3& to, float& fraction,
                        btVector3& normal) {
    const BuiltShape& shape = body.shape;
    const auto* field = static_cast<const HeightFieldCollider*>(body.collider);
    btVector3 scale(field->cellSize() * body.builtScale.x, body.builtScale.y,
                    field->cellSize() * body.builtScale.z);
    // The scale is divided by below, so a flat, mirrored or NaN scale makes the field invisible to
    // rays.
    if (!(scale.x() > 1e-9f && scale.y() > 1e-9f && scale.z() > 1e-9f))
        return false;
    const btTransform& t = body.object.getWorldTransform();
    // The shape is centred on its own origin while grid coordinates start at sample 0, so half the
    // span is added. With 5 columns and cells 2 units wide, local x = -4 becomes -2 + 2 = 0, the
    // first column.
    btVector3 shift(float(shape.columns - 1) * 0.5f, shape.localOffset.y, float(shape.rows - 1) * 0.5f);
    auto toGrid = [&](const btVector3& p) { return FromBt(t.invXform(p) / scale + shift); };
    GridRayHit hit;
    if (!RaycastGrid(shape.heights, shape.columns, shape.rows, toGrid(from), toGrid(to), hit))
        return false;
    fraction = hit.t;
    // Normals divide by the scale where points multiply by it. A grid slope with normal (-1, 1, 0)
    // under scale (2, 1, 2) is half as steep in the world, and its normal becomes (-0.5, 1, 0). It
    // is not unit length here; RaycastAll normalizes it.
    normal = t.getBasis() * (ToBt(hit.normal) / scale);
    // The field can be hit from above or below, so the normal is turned to face the ray's start.
    if (normal.dot(to - from) > 0)
        normal = -normal;
    return true;
}

}  // namespace

// ---- Impl ---------------------------------------------------------------------------

PhysicsWorld::Impl::Impl() {
    // Static objects are placed by hand when they move; Bullet need not refresh them all.
    world.setForceUpdateAllAabbs(false);
    layerFilter.ignored = ignoredLayers;
    world.getPairCache()->setOverlapFilterCallback(&layerFilter);
}

bool LayerPairFilter::needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const {
    // An installed filter callback replaces Bullet's own group and mask test, so that test has to
    // be repeated here before the layers are looked at.
    if (!(a->m_collisionFilterGroup & b->m_collisionFilterMask) ||
        !(b->m_collisionFilterGroup & a->m_collisionFilterMask))
        return false;
    const PhysicsBody* bodyA = PhysicsWorld::Impl::BodyOf(static_cast<btCollisionObject*>(a->m_clientObject));
    const PhysicsBody* bodyB = PhysicsWorld::Impl::BodyOf(static_cast<btCollisionObject*>(b->m_clientObject));
    const int layerA = bodyA->collider->gameObject().layer, layerB = bodyB->collider->gameObject().layer;
    // Masking with 31 keeps both the table index and the shift in range whatever number an
    // object's layer holds.
    return !(ignored[layerA & 31] & (1u << (layerB & 31)));
}

// The layers decide again at each step: an object may change its layer while it overlaps.
bool PhysicsWorld::Impl::LayersMeet(const PhysicsBody& a, const PhysicsBody& b) const {
    const int layerA = a.collider->gameObject().layer, layerB = b.collider->gameObject().layer;
    return !(ignoredLayers[layerA & 31] & (1u << (layerB & 31)));
}

PhysicsWorld::Impl::~Impl() {
    for (auto& body : bodies)
        if (body->inWorld)
            world.removeCollisionObject(&body->object);
}

bool PhysicsWorld::Impl::Blocks(const PhysicsBody& body, int layerMask, const btCollisionObject* ignore) {
    return &body.object != ignore && !body.collider->isTrigger() &&
           Layers::InMask(body.collider->gameObject().layer, layerMask);
}

void PhysicsWorld::Impl::Sync() {
    // Queued bodies go first, since a shape edit or a change of mover need not alter any
    // transform. SyncBody records the transform version, so the scan below passes over a body
    // already brought up to date here.
    while (!dirtyBodies.empty()) {
        PhysicsBody* body = dirtyBodies.back();
        dirtyBodies.pop_back();
        body->dirty = false;
        SyncBody(*body);
    }
    uint64_t now = Transform::currentVersion();
    // An unchanged global version means no body has to be checked, which keeps repeated queries
    // between movements cheap.
    if (now == scannedVersion)
        return;
    for (auto& body : bodies)
        if (body->transform->worldVersion() != body->syncedVersion)
            SyncBody(*body);
    scannedVersion = now;
}

void PhysicsWorld::Impl::SyncBody(PhysicsBody& body) {
    Vector3 scale = WorldScale(*body.collider);
    // Scale is baked into the built shape, so a change of more than 1e-6 on any axis forces a
    // rebuild. Movement and rotation alone only place the object again.
    bool rebuild =
        body.shapeDirty || glm::any(glm::greaterThan(glm::abs(scale - body.builtScale), Vector3(1e-6f)));
    if (rebuild) {
        // The object leaves the Bullet world before its shape is replaced, because cached pairs
        // and contacts there still refer to the old one. Clearing inWorld makes the code below add
        // it again.
        if (body.inWorld)
            world.removeCollisionObject(&body.object);
        body.inWorld = false;
        body.shape = BuildShape(*body.collider, scale);
        body.builtScale = scale;
        body.shapeDirty = false;
        body.object.setCollisionShape(body.shape.shape.get());
    }
    body.syncedVersion = body.transform->worldVersion();
    // The version is already recorded, so an empty collider is not retried on each scan; it waits
    // for a shape, scale or transform change.
    if (!body.shape.shape)
        return;  // nothing to collide with yet

    const GameObject* mover = FindMover(*body.collider);
    body.mover = mover;
    int group = body.collider->isTrigger() ? (mover ? TRIGGER_MOVING : TRIGGER_STATIC)
                                           : (mover ? SOLID_MOVING : SOLID_STATIC);
    // Placed before it is added, because Bullet takes the object's bounds from its transform at
    // that moment. Group and mask are fixed when an object is added, so a body that becomes a
    // trigger or gains a mover must be removed and added again.
    PlaceObject(body);
    if (!body.inWorld || group != body.group) {
        if (body.inWorld)
            world.removeCollisionObject(&body.object);
        body.group = group;
        body.object.setCollisionFlags(mover ? btCollisionObject::CF_KINEMATIC_OBJECT
                                            : btCollisionObject::CF_STATIC_OBJECT);
        world.addCollisionObject(&body.object, group, MaskFor(group));
        body.inWorld = true;
    } else {
        world.updateSingleAabb(&body.object);
    }
}

void PhysicsWorld::Impl::PlaceObject(PhysicsBody& body) {
    Vector3 position;
    Quaternion rotation;
    WorldPose(*body.collider, body.shape.localOffset, position, rotation);
    btTransform t;
    t.setOrigin(ToBt(position));
    t.setRotation(btQuaternion(rotation.x, rotation.y, rotation.z, rotation.w));
    body.object.setWorldTransform(t);
}

void PhysicsWorld::Impl::SyncSubtree(const GameObject& object) {
    object.VisitSubtree(false, [&](const GameObject& o) {
        for (size_t i = 0; i < o.componentCount(); ++i)
            if (auto* c = dynamic_cast<Collider*>(o.component(i)); c && c->body())
                SyncBody(*c->body());
        return true;
    });
}

void PhysicsWorld::Impl::ForgetPairs(uint64_t serial) {
    // Removes the pairs without an exit event and keeps the rest in order, which the merge in
    // FixedStep relies on.
    std::erase_if(overlaps, [&](const PairKey& p) { return p.a == serial || p.b == serial; });
}

// ---- PhysicsWorld ---------------------------------------------------------------------

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>()) {}
PhysicsWorld::~PhysicsWorld() {
    // Colliders outliving the system (not the World's order, but possible) must not call back.
    for (auto& body : impl_->bodies) {
        body->collider->body_ = nullptr;
        body->collider->world_ = nullptr;
    }
}

void PhysicsWorld::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    if (layerA < 0 || layerA > 31 || layerB < 0 || layerB > 31)
        return;
    Impl& m = *impl_;
    // Both directions are written, so a lookup works in either order: ignoring layers 6 and 12
    // sets bit 12 in entry 6 and bit 6 in entry 12.
    auto set = [&](int layer, int other) {
        if (ignore)
            m.ignoredLayers[layer] |= 1u << other;
        else
            m.ignoredLayers[layer] &= ~(1u << other);
    };
    set(layerA, layerB);
    set(layerB, layerA);
    if (!ignore)
        return;
    // Pairs already formed go now, silently; the filter keeps them from forming again.
    std::vector<uint64_t> onA, onB;  // serials, ascending as the bodies registered
    for (auto& body : m.bodies) {
        const int layer = body->collider->gameObject().layer;
        if (layer != layerA && layer != layerB)
            continue;
        (layer == layerA ? onA : onB).push_back(body->serial);
        // When a layer is set to ignore itself, its bodies must be in both lists for the pair test
        // below to match.
        if (layer == layerA && layer == layerB)
            onB.push_back(body->serial);
        if (body->inWorld && body->object.getBroadphaseHandle())
            m.broadphase.getOverlappingPairCache()->cleanProxyFromPairs(body->object.getBroadphaseHandle(),
                                                                        &m.dispatcher);
    }
    // Unregister moves the last body into the freed slot, so the bodies may be out of serial
    // order, and binary_search needs sorted lists.
    std::sort(onA.begin(), onA.end());
    std::sort(onB.begin(), onB.end());
    auto on = [](const std::vector<uint64_t>& serials, uint64_t serial) {
        return std::binary_search(serials.begin(), serials.end(), serial);
    };
    // With the pair gone from overlaps, the next FixedStep sees nothing that ended and sends no
    // exit.
    std::erase_if(m.overlaps, [&](const PairKey& p) {
        return (on(onA, p.a) && on(onB, p.b)) || (on(onB, p.a) && on(onA, p.b));
    });
}

bool PhysicsWorld::GetIgnoreLayerCollision(int layerA, int layerB) const {
    if (layerA < 0 || layerA > 31 || layerB < 0 || layerB > 31)
        return false;
    return (impl_->ignoredLayers[layerA] & (1u << layerB)) != 0;
}

size_t PhysicsWorld::colliderCount() const {
    return impl_->bodies.size();
}
size_t PhysicsWorld::overlapCount() const {
    return impl_->overlaps.size();
}

void PhysicsWorld::Register(Collider& collider) {
    if (collider.body_)
        return;
    // The record lives on the heap, so the pointers held by the collider, Bullet and the lists
    // stay valid when the vector grows. Its serial is never handed out twice by this counter, even
    // if the collider registers again.
    auto owned = std::make_unique<PhysicsBody>();
    PhysicsBody& body = *owned;
    body.collider = &collider;
    body.transform = &collider.transform();
    body.serial = impl_->nextSerial++;
    body.index = impl_->bodies.size();
    body.object.setUserPointer(&body);
    // Bullet skips a pair when both objects are asleep, which would lose overlaps between bodies
    // at rest.
    body.object.setActivationState(DISABLE_DEACTIVATION);
    impl_->bodies.push_back(std::move(owned));
    if (collider.shapeType() == ColliderShape::HEIGHT_FIELD)
        impl_->heightFields.push_back(&body);
    collider.body_ = &body;
    collider.world_ = this;
    impl_->SyncBody(body);
}

void PhysicsWorld::Unregister(Collider& collider) {
    PhysicsBody* body = collider.body_;
    if (!body)
        return;
    if (body->inWorld)
        impl_->world.removeCollisionObject(&body->object);
    impl_->ForgetPairs(body->serial);
    // The record is destroyed at the end of this function, so every list holding its pointer must
    // let go of it first.
    if (body->dirty)
        std::erase(impl_->dirtyBodies, body);
    std::erase(impl_->heightFields, body);
    auto& bodies = impl_->bodies;
    size_t index = body->index;
    collider.body_ = nullptr;
    collider.world_ = nullptr;
    // Constant-time removal: the last body takes the freed slot and learns its new index. If the
    // removed body is itself the last, the swap changes nothing. The order of bodies is therefore
    // not the order of registration.
    std::swap(bodies[index], bodies.back());
    bodies[index]->index = index;
    bodies.pop_back();
}

void PhysicsWorld::ShapeChanged(Collider& collider) {
    PhysicsBody* body = collider.body_;
    if (!body)
        return;
    body->shapeDirty = true;
    // The dirty flag keeps a body in the queue at most once, however many fields change before the
    // next Sync.
    if (!body->dirty) {
        body->dirty = true;
        impl_->dirtyBodies.push_back(body);
    }
}

void PhysicsWorld::MarkSubtreeDirty(GameObject& object) {
    object.VisitSubtree(true, [&](const GameObject& o) {
        for (size_t i = 0; i < o.componentCount(); ++i)
            if (auto* c = dynamic_cast<Collider*>(o.component(i)); c && c->body_ && !c->body_->dirty) {
                // shapeDirty stays as it was: SyncBody looks up the mover and group again but
                // rebuilds the shape only if the scale changed too.
                c->body_->dirty = true;
                impl_->dirtyBodies.push_back(c->body_);
            }
        return true;
    });
}

void PhysicsWorld::FixedStep(float) {
    Impl& m = *impl_;
    m.Sync();

    // Only this step's contacts count: clear what the manifolds remember from earlier ones.
    for (int i = 0; i < m.dispatcher.getNumManifolds(); ++i)
        m.dispatcher.getManifoldByIndexInternal(i)->clearManifold();
    m.broadphase.calculateOverlappingPairs(&m.dispatcher);
    m.dispatcher.dispatchAllCollisionPairs(m.broadphase.getOverlappingPairCache(), m.world.getDispatchInfo(),
                                           &m.dispatcher);

    std::vector<PairKey> current;
    for (int i = 0; i < m.dispatcher.getNumManifolds(); ++i) {
        const btPersistentManifold* manifold = m.dispatcher.getManifoldByIndexInternal(i);
        bool touching = false;
        // Bullet also keeps contact points for shapes that are close but still apart; only a
        // negative distance means they really overlap.
        for (int k = 0; k < manifold->getNumContacts() && !touching; ++k)
            touching = manifold->getContactPoint(k).getDistance() < 0.0f;
        if (!touching)
            continue;
        const PhysicsBody* a = Impl::BodyOf(manifold->getBody0());
        const PhysicsBody* b = Impl::BodyOf(manifold->getBody1());
        if (!Qualifies(*a, *b) || !m.LayersMeet(*a, *b))
            continue;
        // The smaller serial goes first, so bodies 9 and 4 give {4, 9} whichever way Bullet lists
        // them. One pair can own several manifolds, hence the removal of duplicates after sorting.
        current.push_back({std::min(a->serial, b->serial), std::max(a->serial, b->serial)});
    }
    std::sort(current.begin(), current.end());
    current.erase(std::unique(current.begin(), current.end()), current.end());

    // Pairs in serial order; within a pair, the one whose collider registered first.
    std::vector<TriggerEvent> events;
    std::vector<std::pair<uint64_t, Collider*>> lookup;
    lookup.reserve(m.bodies.size());
    for (auto& body : m.bodies)
        lookup.emplace_back(body->serial, body->collider);
    std::sort(lookup.begin(), lookup.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
    auto find = [&](uint64_t serial) -> Collider* {
        auto it = std::lower_bound(lookup.begin(), lookup.end(), serial,
                                   [](const auto& entry, uint64_t s) { return entry.first < s; });
        return it != lookup.end() && it->first == serial ? it->second : nullptr;
    };
    auto add = [&](TriggerKind kind, const PairKey& p) {
        Collider* a = find(p.a);
        Collider* b = find(p.b);
        if (a && b)
            events.push_back({kind, a, b, p.a, p.b});
    };
    size_t i = 0, k = 0;
    // Merges two sorted lists. With {1,2}, {3,4} before and {3,4}, {3,7} now, 1-2 exits, 3-4 stays
    // and 3-7 enters. Both lists must be sorted and free of duplicates, or a lasting pair would be
    // reported as an exit and an enter.
    while (i < m.overlaps.size() || k < current.size()) {
        if (k == current.size() || (i < m.overlaps.size() && m.overlaps[i] < current[k]))
            add(TriggerKind::EXIT, m.overlaps[i++]);
        else if (i == m.overlaps.size() || current[k] < m.overlaps[i])
            add(TriggerKind::ENTER, current[k++]);
        else {
            add(TriggerKind::STAY, current[k++]);
            ++i;
        }
    }
    // Stored before any callback runs, so a collider unregistered by a callback has its pairs
    // erased from the new list.
    m.overlaps = std::move(current);

    for (const TriggerEvent& e : events) {
        if (!Live(e.a, e.serialA) || !Live(e.b, e.serialB))
            continue;
        Deliver(e, *e.a, *e.b);
        // The first delivery may have unregistered either collider, and both handles are
        // dereferenced again below.
        if (!Live(e.a, e.serialA) || !Live(e.b, e.serialB))
            continue;
        Deliver(e, *e.b, *e.a);
    }
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(Vector3 origin, Vector3 direction, float maxDistance,
                                                 int layerMask) {
    std::vector<RaycastHit> hits;
    float length = glm::length(direction);
    // The negated comparisons also catch NaN. A zero direction, a non-finite input or a distance
    // of zero or less gives an empty result; an infinite maxDistance is allowed and cut below.
    if (!Finite(origin) || !Finite(direction) || !(length > 1e-12f) || std::isnan(maxDistance) ||
        !(maxDistance > 0.0f))
        return hits;
    impl_->Sync();
    Vector3 unit = direction / length;
    float distance = std::min(maxDistance, MAX_RAY_DISTANCE);
    btVector3 from = ToBt(origin), to = ToBt(origin + unit * distance);
    AllHitsCallback callback(layerMask, origin, unit, distance);
    // Bullet's default cast against round shapes stops a few millimetres short.
    callback.m_flags = btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
    impl_->world.rayTest(from, to, callback);
    for (PhysicsBody* field : impl_->heightFields) {
        if (!field->inWorld || !Layers::InMask(field->collider->gameObject().layer, layerMask))
            continue;
        float fraction;
        btVector3 normal;
        if (RaycastHeightField(*field, from, to, fraction, normal))
            callback.entries.push_back({field, fraction, normal});
    }
    hits.reserve(callback.entries.size());
    // Nearest first, with equal distances settled by registration order so the result does not
    // depend on Bullet's traversal.
    std::sort(callback.entries.begin(), callback.entries.end(), [](const auto& x, const auto& y) {
        return x.fraction != y.fraction ? x.fraction < y.fraction : x.body->serial < y.body->serial;
    });
    for (const auto& e : callback.entries) {
        float d = e.fraction * distance;
        btVector3 n = e.normal.length2() > 0 ? e.normal.normalized() : e.normal;
        hits.push_back({e.body->collider, origin + unit * d, FromBt(n), d});
    }
    return hits;
}

bool PhysicsWorld::Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance,
                           int layerMask) {
    std::vector<RaycastHit> hits = RaycastAll(origin, direction, maxDistance, layerMask);
    if (hits.empty())
        return false;
    // The list is sorted, so its front is the nearest hit. On a miss, hit is left untouched.
    hit = hits.front();
    return true;
}

std::vector<Collider*> PhysicsWorld::OverlapBox(Vector3 center, Vector3 halfExtents, int layerMask) {
    std::vector<Collider*> out;
    if (!Finite(center) || !Finite(halfExtents))
        return out;
    // Negative extents are taken as their size, while a box flat on any axis finds nothing.
    halfExtents = glm::abs(halfExtents);
    if (!(std::min({halfExtents.x, halfExtents.y, halfExtents.z}) > 0.0f))
        return out;
    impl_->Sync();
    btBoxShape box(ToBt(halfExtents));
    box.setMargin(0.0f);  // exact corners; GJK below needs no rounding
    ProxyCollector candidates;
    // This pass compares bounding boxes only and can return colliders that merely come near;
    // BoxTouches then tests the real shapes.
    impl_->broadphase.aabbTest(ToBt(center - halfExtents), ToBt(center + halfExtents), candidates);
    std::vector<PhysicsBody*> found;
    for (const btCollisionObject* object : candidates.objects) {
        PhysicsBody* body = Impl::BodyOf(object);
        if (!Layers::InMask(body->collider->gameObject().layer, layerMask))
            continue;
        if (BoxTouches(*object, body->shape, center, halfExtents, box))
            found.push_back(body);
    }
    std::sort(found.begin(), found.end(),
              [](const PhysicsBody* x, const PhysicsBody* y) { return x->serial < y->serial; });
    out.reserve(found.size());
    for (PhysicsBody* body : found)
        out.push_back(body->collider);
    return out;
}

void PhysicsWorld::CollectDebugLines(std::vector<DebugLine>& out) const {
    // Up to date like any query: a body that started moving since the last step shows as moving.
    impl_->Sync();
    for (const auto& body : impl_->bodies) {
        const Collider& c = *body->collider;
        // The mover is tested first, so a moving trigger is drawn in the moving colour.
        Color color = body->mover     ? Color(0.2f, 0.9f, 0.9f, 1.0f)
                      : c.isTrigger() ? Color(0.95f, 0.85f, 0.2f, 1.0f)
                                      : Color(0.3f, 0.9f, 0.3f, 1.0f);
        AppendWireFrame(c, color, out);
    }
}

}  // namespace ho
