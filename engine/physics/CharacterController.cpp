#include "engine/physics/CharacterController.h"

#include <BulletCollision/CollisionShapes/btTriangleShape.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkConvexCast.h>
#include <BulletCollision/NarrowPhaseCollision/btVoronoiSimplexSolver.h>

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/internal/ColliderGeometry.h"
#include "engine/physics/internal/PhysicsWorldImpl.h"
#include "engine/physics/internal/ShapeTests.h"

namespace ho {
namespace {

constexpr int SLIDE_ITERATIONS = 4;
constexpr int DEPENETRATION_ITERATIONS = 3;
// A contact normal rising more than this is on the lower cap (touching from below).
constexpr float CAP_NORMAL_Y = 0.01f;

btVector3 ToBt(Vector3 v) {
    return {v.x, v.y, v.z};
}
Vector3 FromBt(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}

struct SweepResult {
    bool hit = false;
    float distance = 0.0f;
    Vector3 normal{0.0f};
};

// Bullet's sweep against a cylinder reports a normal a degree or so off the true one. Pushed
// into a thin trunk, that sends a capsule sliding round it instead of stopping head-on (and
// the slide feeds itself), and a capsule resting against the bark is told it runs into it
// when it moves along it. For an upright cylinder the normal where the capsule, swept to
// `at`, touches it is worked out exactly; any other surface keeps Bullet's `normal`.
btVector3 ContactNormal(const btCollisionObject& object, const btCapsuleShape& capsule, Vector3 at,
                        btVector3 normal) {
    const Collider& collider = *PhysicsWorld::Impl::BodyOf(&object)->collider;
    if (collider.shapeType() != ColliderShape::CYLINDER)
        return normal;
    Vector3 centre;
    Quaternion rotation;
    WorldPose(collider, Vec3::zero, centre, rotation);
    if ((rotation * Vec3::up).y < 0.9999f)
        return normal;
    ScaledSize size = ScaledDimensions(collider, WorldScale(collider));
    Vector3 exact;
    if (!UprightCylinderNormal(centre, size.radius, size.height * 0.5f, at, capsule.getHalfHeight(), exact))
        return normal;
    return btVector3(exact.x, exact.y, exact.z);
}

// The nearest solid surface the capsule, swept from `from` by `length` along the unit
// `direction`, runs into. Surfaces
// it is moving away from are ignored, so a capsule resting against (or slightly inside)
// something can always leave.
struct SweepCallback final : btCollisionWorld::ConvexResultCallback {
    SweepCallback(const btCollisionObject* s, int mask, const btCapsuleShape& c, Vector3 f, Vector3 d,
                  float l)
        : self(s), layerMask(mask), capsule(c), from(f), direction(d), length(l) {}

    // Height fields are swept separately (see HeightFieldSweep).
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const PhysicsBody& body =
            *PhysicsWorld::Impl::BodyOf(static_cast<btCollisionObject*>(proxy->m_clientObject));
        return body.collider->shapeType() != ColliderShape::HEIGHT_FIELD &&
               PhysicsWorld::Impl::Blocks(body, layerMask, self);
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        btVector3 n = normalInWorldSpace
                          ? r.m_hitNormalLocal
                          : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        n = ContactNormal(*r.m_hitCollisionObject, capsule,
                          from + direction * (length * float(r.m_hitFraction)), n);
        if (n.dot(ToBt(direction)) >= -1e-4f)
            return m_closestHitFraction;
        if (r.m_hitFraction < m_closestHitFraction) {
            m_closestHitFraction = r.m_hitFraction;
            normal = n;
        }
        return m_closestHitFraction;
    }

    const btCollisionObject* self;
    int layerMask;
    const btCapsuleShape& capsule;
    Vector3 from, direction;
    float length;
    btVector3 normal{0, 1, 0};
};

// Bullet sweeps a shape against every height-field triangle under the swept bounds with a
// continuous cast built for rotating bodies, which made the terrain most of a move's cost.
// Here a triangle whose plane the swept capsule stays clear of, on one side the whole way,
// is skipped (it cannot be touched), and the others get the cheaper linear cast: the
// capsule never turns during a sweep.
struct HeightFieldSweep final : btTriangleCallback {
    HeightFieldSweep(const btCapsuleShape& c, const btTransform& f, const btTransform& t,
                     const btCollisionObject& field, btVector3 d, btScalar best)
        : capsule(c),
          from(f),
          to(t),
          fieldToWorld(field.getWorldTransform()),
          margin(field.getCollisionShape()->getMargin()),
          direction(d),
          fraction(best) {
        // The capsule's core segment at both ends of the sweep, in the field's own space.
        btTransform toLocal = fieldToWorld.inverse();
        btVector3 axis(0, capsule.getHalfHeight(), 0);
        core[0] = toLocal * (from * axis);
        core[1] = toLocal * (from * -axis);
        core[2] = toLocal * (to * axis);
        core[3] = toLocal * (to * -axis);
        reach = capsule.getRadius() + margin + 1e-3f;
    }

    void processTriangle(btVector3* triangle, int, int) override {
        btVector3 n = (triangle[1] - triangle[0]).cross(triangle[2] - triangle[0]);
        btScalar length = n.length();
        if (length > 1e-12f) {
            n /= length;
            int above = 0, below = 0;
            for (const btVector3& p : core) {
                btScalar d = n.dot(p - triangle[0]);
                above += d > reach;
                below += d < -reach;
            }
            if (above == 4 || below == 4)
                return;
        }
        btTriangleShape shape(triangle[0], triangle[1], triangle[2]);
        shape.setMargin(margin);
        btVoronoiSimplexSolver simplex;
        btGjkConvexCast cast(&capsule, &shape, &simplex);
        btConvexCast::CastResult result;
        result.m_fraction = 1.0f;
        result.m_allowedPenetration = 0.0f;
        if (!cast.calcTimeOfImpact(from, to, fieldToWorld, fieldToWorld, result))
            return;
        // As for every other surface: one being moved away from does not stop the capsule.
        if (result.m_normal.length2() <= 1e-4f || result.m_fraction >= fraction)
            return;
        btVector3 normal = result.m_normal.normalized();
        if (normal.dot(direction) >= -1e-4f)
            return;
        fraction = result.m_fraction;
        hitNormal = normal;
        hit = true;
    }

    const btCapsuleShape& capsule;
    btTransform from, to, fieldToWorld;
    btScalar margin;
    btVector3 direction;
    btScalar fraction;
    btVector3 core[4];
    btScalar reach = 0.0f;
    btVector3 hitNormal{0, 1, 0};
    bool hit = false;
};

// The deepest penetration of the capsule into a solid collider, as the push that ends it.
struct PenetrationCallback final : btCollisionWorld::ContactResultCallback {
    PenetrationCallback(const btCollisionObject* q, const btCollisionObject* s, int mask)
        : query(q), self(s), layerMask(mask) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
        return object != query &&
               PhysicsWorld::Impl::Blocks(*PhysicsWorld::Impl::BodyOf(object), layerMask, self);
    }
    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* a, int, int,
                             const btCollisionObjectWrapper*, int, int) override {
        float depth = -point.getDistance();
        if (depth <= deepest)
            return 0.0f;
        // The normal points from the second object toward the first.
        btVector3 n = a->getCollisionObject() == query ? point.m_normalWorldOnB : -point.m_normalWorldOnB;
        deepest = depth;
        push = n * depth;
        return 0.0f;
    }

    const btCollisionObject* query;
    const btCollisionObject* self;
    int layerMask;
    float deepest = 0.0f;
    btVector3 push{0, 0, 0};
};

class Mover {
public:
    Mover(PhysicsWorld::Impl& world, PhysicsBody& body, int mask, float skin)
        : world_(world),
          self_(&body.object),
          shape_(static_cast<const btConvexShape*>(body.shape.shape.get())),
          mask_(mask),
          skin_(skin) {}

    SweepResult Sweep(Vector3 from, Vector3 direction, float length) const {
        SweepResult out;
        if (!(length > 1e-7f))
            return out;
        btTransform a(btQuaternion::getIdentity(), ToBt(from));
        btTransform b(btQuaternion::getIdentity(), ToBt(from + direction * length));
        const auto& capsule = *static_cast<const btCapsuleShape*>(shape_);
        SweepCallback callback(self_, mask_, capsule, from, direction, length);
        world_.world.convexSweepTest(shape_, a, b, callback, 0.0f);
        float fraction = callback.hasHit() ? float(callback.m_closestHitFraction) : 1.0f;
        btVector3 normal = callback.normal;
        bool hit = callback.hasHit();
        for (const PhysicsBody* field : world_.heightFields) {
            if (!field->inWorld || !field->shape.shape || !PhysicsWorld::Impl::Blocks(*field, mask_, self_))
                continue;
            HeightFieldSweep sweep(capsule, a, b, field->object, ToBt(direction), fraction);
            // The swept capsule's bounds in the field's space, as Bullet's own sweep takes them.
            btTransform toLocal = field->object.getWorldTransform().inverse();
            btVector3 boxMin, boxMax;
            shape_->getAabb(btTransform(toLocal.getBasis() * b.getBasis()), boxMin, boxMax);
            btVector3 fromLocal = toLocal * a.getOrigin(), toLocalEnd = toLocal * b.getOrigin();
            btVector3 lo = fromLocal, hi = fromLocal;
            lo.setMin(toLocalEnd);
            hi.setMax(toLocalEnd);
            static_cast<const btConcaveShape*>(field->shape.shape.get())
                ->processAllTriangles(&sweep, lo + boxMin, hi + boxMax);
            if (sweep.hit) {
                hit = true;
                fraction = float(sweep.fraction);
                normal = sweep.hitNormal;
            }
        }
        if (!hit)
            return out;
        out.hit = true;
        out.distance = fraction * length;
        out.normal = glm::normalize(FromBt(normal));
        return out;
    }

    // Moves `pos` up to `length` along `direction`, stopping `skin` short of a surface.
    SweepResult Travel(Vector3& pos, Vector3 direction, float length) const {
        SweepResult s = Sweep(pos, direction, length + skin_);
        float moved = s.hit ? std::clamp(s.distance - skin_, 0.0f, length) : length;
        pos += direction * moved;
        s.distance = moved;
        return s;
    }

    void Depenetrate(Vector3& pos) const {
        btCollisionObject query;
        query.setCollisionShape(const_cast<btConvexShape*>(shape_));
        for (int i = 0; i < DEPENETRATION_ITERATIONS; ++i) {
            query.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(pos)));
            PenetrationCallback callback(&query, self_, mask_);
            world_.world.contactTest(&query, callback);
            if (callback.deepest <= 0.0f)
                return;
            pos += FromBt(callback.push) + glm::normalize(FromBt(callback.push)) * skin_;
        }
    }

private:
    PhysicsWorld::Impl& world_;
    const btCollisionObject* self_;
    const btConvexShape* shape_;
    int mask_;
    float skin_;
};

struct MoveOutcome {
    Vector3 position;
    CollisionFlags flags = CollisionFlags::NONE;
    bool landedSteep = false;  // came down on ground too steep to stand on
};

CollisionFlags CapFlag(Vector3 normal) {
    if (normal.y > CAP_NORMAL_Y)
        return CollisionFlags::BELOW;
    if (normal.y < -CAP_NORMAL_Y)
        return CollisionFlags::ABOVE;
    return CollisionFlags::SIDES;
}

// Up (the rise and the step), across (sliding), then down (the fall and the step back).
MoveOutcome MoveOnce(const Mover& mover, Vector3 pos, Vector3 motion, float step, float cosSlope) {
    MoveOutcome out;
    float up = std::max(motion.y, 0.0f) + step;
    float climbed = 0.0f;
    if (up > 0.0f) {
        SweepResult s = mover.Travel(pos, Vec3::up, up);
        climbed = s.distance;
        if (s.hit)
            out.flags = out.flags | CollisionFlags::ABOVE;
    }

    Vector3 across(motion.x, 0.0f, motion.z);
    Vector3 remaining = across;
    for (int i = 0; i < SLIDE_ITERATIONS; ++i) {
        float length = glm::length(remaining);
        if (length < 1e-6f)
            break;
        Vector3 direction = remaining / length;
        SweepResult s = mover.Travel(pos, direction, length);
        if (!s.hit)
            break;
        out.flags = out.flags | CapFlag(s.normal);
        Vector3 n = s.normal;
        // Ground too steep to walk acts as a wall: no sliding up it.
        if (n.y > 0.0f && n.y < cosSlope && glm::length(Vector2(n.x, n.z)) > 1e-6f)
            n = glm::normalize(Vector3(n.x, 0.0f, n.z));
        remaining = direction * (length - s.distance);
        remaining -= n * glm::dot(remaining, n);
        if (glm::dot(remaining, across) <= 0.0f)
            break;  // turned back: stuck in a corner
    }

    float down = std::max(-motion.y, 0.0f) + std::min(climbed, step);
    if (down > 0.0f) {
        SweepResult s = mover.Travel(pos, -Vec3::up, down);
        if (s.hit) {
            out.flags = out.flags | CollisionFlags::BELOW;
            out.landedSteep = s.normal.y < cosSlope;
        }
    }
    out.position = pos;
    return out;
}

}  // namespace

CollisionFlags CharacterController::Move(Vector3 motion) {
    if (!std::isfinite(motion.x) || !std::isfinite(motion.y) || !std::isfinite(motion.z)) {
        Log::Warn("CharacterController on '{}' ignored a move by a non-finite amount", name());
        return CollisionFlags::NONE;
    }
    if (!body())
        return CollisionFlags::NONE;  // disabled or inactive: it does not move
    PhysicsWorld::Impl& world = physicsWorld()->impl();
    if (radius != builtRadius_ || height != builtHeight_) {
        builtRadius_ = radius;
        builtHeight_ = height;
        ShapeChanged();
    }
    world.Sync();
    PhysicsBody& physicsBody = *body();
    if (!physicsBody.shape.shape)
        return CollisionFlags::NONE;

    Vector3 start;
    Quaternion upright;
    WorldPose(*this, Vec3::zero, start, upright);
    Vector3 offset = start - transform().position();

    float skin = std::max(skinWidth, 1e-4f);
    float cosSlope = std::cos(glm::radians(std::clamp(slopeLimit, 0.0f, 90.0f)));
    Mover mover(world, physicsBody, collisionMask, skin);
    Vector3 pos = start;
    // Moves end clear of everything; only a teleport (or a first move) can start inside.
    if (!hasLastEnd_ || start != lastEnd_)
        mover.Depenetrate(pos);

    // Moving across, the capsule is lifted by the step offset first: it climbs low ledges,
    // and it does not graze the ground it walks on (sweeps that skim a surface are the
    // slowest kind). A step that ends on ground too steep to stand on is no step.
    bool across = glm::length(Vector2(motion.x, motion.z)) > 1e-6f;
    float step = (across && motion.y <= 0.0f) ? std::max(stepOffset, 0.0f) : 0.0f;
    MoveOutcome outcome = MoveOnce(mover, pos, motion, step, cosSlope);
    if (step > 0.0f && outcome.landedSteep && outcome.position.y > pos.y + 1e-4f)
        outcome = MoveOnce(mover, pos, motion, 0.0f, cosSlope);

    transform().SetPosition(outcome.position - offset);
    // Nothing else moved since the Sync above, so refreshing this object's colliders
    // leaves the whole world up to date.
    world.SyncSubtree(gameObject());
    world.scannedVersion = Transform::currentVersion();

    const Clock& clock = this->world().clock();
    float dt = clock.inFixedStep ? clock.fixedDeltaTime : clock.deltaTime;
    velocity_ = dt > 0.0f ? (outcome.position - start) / dt : Vec3::zero;
    WorldPose(*this, Vec3::zero, lastEnd_, upright);
    hasLastEnd_ = true;
    collisionFlags_ = outcome.flags;
    return outcome.flags;
}

void CharacterController::OnEnable() {
    builtRadius_ = radius;
    builtHeight_ = height;
    Collider::OnEnable();
    MovingChanged(*this);
}

void CharacterController::OnDisable() {
    Collider::OnDisable();
    hasLastEnd_ = false;
    collisionFlags_ = CollisionFlags::NONE;
    velocity_ = Vec3::zero;
    MovingChanged(*this);
}

void CharacterController::Reflect(Reflector& r) {
    Collider::Reflect(r);
    r.Field("radius", radius);
    r.Field("height", height);
    r.Field("skinWidth", skinWidth);
    r.Field("stepOffset", stepOffset);
    r.Field("slopeLimit", slopeLimit);
    r.Field("collisionMask", collisionMask);
    r.Property<bool>("isGrounded", [this] { return isGrounded(); });
    r.Property<int>("collisionFlags", [this] { return int(collisionFlags_); });
    r.Property<Vector3>("velocity", [this] { return velocity_; });
    r.Method("Move", this, &CharacterController::Move);
}

}  // namespace ho
