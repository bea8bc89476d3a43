/*
 * Turns destination requests into paths on the active navigation mesh and walks the object along
 * them. SetDestination only records a request; Resolve computes it in a later frame, called from
 * Update and from the const queries alike, so the path state is mutable. Follow and Clear are
 * where an agent gains or loses its path. Update then spends the frame's travel corner by corner
 * through the mesh's MoveAlongSurface, and remembers the polygon it ended on so that the next step
 * can start there without a search.
 */
#include "engine/nav/NavMeshAgent.h"

#include <cmath>
#include <limits>

#include "engine/core/Reflect.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshData.h"
#include "engine/nav/NavigationWorld.h"

namespace ho {
namespace {
constexpr float ARRIVED_EPSILON = 1e-4f;  // units: rounding left after walking a path out
constexpr float FACING_DOT = 0.999999f;   // cosine below which the agent turns to its way (0.08 degrees)
}

const NavMeshData* NavMeshAgent::Mesh() const {
    // The World's systems outlive its objects: once found, the system stays.
    if (!navigation_)
        navigation_ = world().GetSystem<NavigationWorld>();
    // Only the system is cached; the mesh is asked for on each call and can be null.
    return navigation_ ? navigation_->activeMesh() : nullptr;
}

bool NavMeshAgent::SetDestination(Vector3 target) {
    if (!isActiveAndEnabled() || !Mesh() || !std::isfinite(target.x) || !std::isfinite(target.y) ||
        !std::isfinite(target.z))
        return false;
    requestPending_ = true;
    // Resolve waits for a frame count above this one: a request made in frame 10 is computed in
    // frame 11 at the earliest. A further call replaces the target and restarts the wait.
    requestFrame_ = world().clock().frameCount;
    destination_ = target;
    hasDestination_ = true;
    return true;
}

bool NavMeshAgent::SetPath(const NavMeshPath& path) {
    requestPending_ = false;
    if (!isActiveAndEnabled() || path.status == NavMeshPathStatus::PATH_INVALID || path.corners.empty()) {
        Clear();
        return false;
    }
    Follow(path);
    return true;
}

void NavMeshAgent::ResetPath() {
    requestPending_ = false;
    Clear();
    // With the agent's own position as destination, remainingDistance reads 0 here instead of the
    // way to the dropped target.
    destination_ = transform().position();
    hasDestination_ = true;
}

bool NavMeshAgent::hasPath() const {
    Resolve();
    return hasPath_;
}

bool NavMeshAgent::pathPending() const {
    Resolve();
    return requestPending_;
}

float NavMeshAgent::remainingDistance() const {
    Resolve();
    Vector3 at = transform().position();
    if (!hasPath_)
        return hasDestination_ ? glm::distance(at, destination_) : std::numeric_limits<float>::infinity();
    float left = 0.0f;
    for (size_t i = nextCorner_; i < path_.corners.size(); ++i) {
        left += glm::distance(at, path_.corners[i]);
        at = path_.corners[i];
    }
    return left;
}

void NavMeshAgent::Resolve() const {
    if (!requestPending_ || world().clock().frameCount <= requestFrame_)
        return;
    // Cleared before the search, so a request is computed once even when it finds no path or there
    // is no mesh.
    requestPending_ = false;
    const NavMeshData* mesh = Mesh();
    NavMeshPath path = mesh ? mesh->CalculatePath(transform().position(), destination_) : NavMeshPath{};
    if (path.status == NavMeshPathStatus::PATH_INVALID)
        Clear();
    else
        Follow(path);
}

// Needs at least one corner, for back(): SetPath turns empty paths away, and CalculatePath reports
// complete or partial only after filling the corners. The destination becomes the path's end,
// which for a partial path is short of the requested target.
void NavMeshAgent::Follow(const NavMeshPath& path) const {
    path_ = path;
    nextCorner_ = path_.corners.size() > 1 ? 1 : 0;
    hasPath_ = true;
    destination_ = path_.corners.back();
    hasDestination_ = true;
}

void NavMeshAgent::Clear() const {
    path_.Clear();
    nextCorner_ = 0;
    hasPath_ = false;
}

void NavMeshAgent::Update() {
    Resolve();
    velocity_ = Vec3::zero;
    float dt = world().clock().deltaTime;
    const NavMeshData* mesh = Mesh();
    if (!hasPath_ || !mesh || !(dt > 0.0f))
        return;

    float left = remainingDistance();
    // At speed 3.5 and a dt of 0.02 the step is 0.07, but with 1.04 left and a stopping distance
    // of 1 it is cut to 0.04. Inside the stopping distance it turns negative and the walk is
    // skipped.
    float travel = std::min(std::max(speed, 0.0f) * dt, left - stoppingDistance);
    if (travel > 0.0f) {
        // `travel` further along the corners, held on the surface and stopped at the mesh's
        // edge rather than walking off it. Leg by leg: a corner is where the way turns round
        // unwalkable ground, and a straight step past it would cut into that ground and stop
        // there, step after step. Where the last step left the agent, it is still on that
        // step's polygon.
        const Vector3 from = transform().position();
        NavMeshData::Polygon polygon = mesh == stepMesh_ && from == stepReached_ ? stepPolygon_ : 0;
        std::optional<Vector3> reached;
        Vector3 at = from;
        // With 1.0 to travel and a corner 0.4 away, the first leg ends at the corner and 0.6 goes
        // into the next. A corner at distance 0 counts as passed, so travel / d never divides by
        // zero.
        while (nextCorner_ < path_.corners.size()) {
            const Vector3 corner = path_.corners[nextCorner_];
            const float d = glm::distance(at, corner);
            const bool passes = d <= travel;
            NavMeshData::Polygon legPolygon = polygon;
            std::optional<Vector3> leg =
                mesh->MoveAlongSurface(at, passes ? corner : at + (corner - at) * (travel / d), legPolygon);
            if (!leg)
                break;
            polygon = legPolygon;
            reached = at = *leg;
            if (!passes)
                break;
            travel -= d;
            ++nextCorner_;
        }
        stepMesh_ = mesh;
        stepPolygon_ = reached ? polygon : 0;
        stepReached_ = reached.value_or(from);
        if (reached) {
            Vector3 moved = *reached - from;
            transform().SetPosition(*reached);
            Vector3 flat(moved.x, 0.0f, moved.z);
            const float length = glm::length(flat);
            // Along a straight leg it already faces that way.
            if (length > 1e-5f && glm::dot(transform().forward(), flat / length) < FACING_DOT)
                transform().SetRotation(Quat::LookRotation(flat));
            // Taken from the distance really covered, so an agent held back by the mesh's edge
            // reports less than its speed.
            velocity_ = moved / dt;
        }
        left = remainingDistance();
    }
    if (left <= stoppingDistance + ARRIVED_EPSILON)
        Clear();
}

void NavMeshAgent::OnEnable() {
    MovingChanged(*this);
}

void NavMeshAgent::OnDisable() {
    // A request left pending would otherwise be computed once the agent is enabled again.
    requestPending_ = false;
    Clear();
    velocity_ = Vec3::zero;
    MovingChanged(*this);
}

void NavMeshAgent::Reflect(Reflector& r) {
    r.Field("speed", speed);
    r.Field("stoppingDistance", stoppingDistance);
    // Reading these properties runs Resolve, so a mere read can compute a pending request.
    r.Property<bool>("hasPath", [this] { return hasPath(); });
    r.Property<bool>("pathPending", [this] { return pathPending(); });
    r.Property<float>("remainingDistance", [this] { return remainingDistance(); });
    r.Property<Vector3>("velocity", [this] { return velocity_; });
    r.Method("SetDestination", this, &NavMeshAgent::SetDestination);
    r.Method("ResetPath", this, &NavMeshAgent::ResetPath);
}

}  // namespace ho
