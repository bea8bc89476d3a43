#pragma once
// Walks its object over the active scene's navigation mesh (see NavigationWorld.h).
//
// Each Update the agent moves along its path's corners at `speed`, held on the mesh's
// surface, facing the way it moves, and stops once the distance left along the path is at
// most `stoppingDistance`: the path is then done and `hasPath` turns false. The agent is
// a moving body for triggers (see MovingBody.h). Disabling it stops it where it stands and
// drops its path. Agents do not steer around each other.
//
// A destination is a request: `pathPending` is true from SetDestination until the next
// frame, when the path is computed from where the agent is then (the first of
// `hasPath`, `remainingDistance` or the agent's Update to ask computes it). Until then
// the agent keeps to its previous path.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/nav/NavMeshPath.h"
#include "engine/physics/MovingBody.h"

namespace ho {

class NavMeshData;
class NavigationWorld;

class NavMeshAgent final : public Component, public MovingBody {
    HO_COMPONENT(NavMeshAgent)
public:
    float speed = 3.5f;             // units per second
    float stoppingDistance = 0.0f;  // units left along the path at which it stops

    // Requests a path to `target`. False, and nothing changes, while the agent is off, when
    // the scene has no navigation mesh or for a non-finite target. A target the mesh cannot
    // be reached near leaves the agent with no path once the request is computed.
    bool SetDestination(Vector3 target);
    // Follows `path` from now on, skipping its first corner (where it was computed from)
    // and dropping any pending request. An invalid or empty path (or an agent that is off)
    // leaves the agent with no path and returns false.
    bool SetPath(const NavMeshPath& path);
    // Drops the path and any request; the agent stays where it is, which becomes its destination.
    void ResetPath();

    bool hasPath() const;
    bool pathPending() const;
    // Units left along the path to its end; with no path, the straight distance to the last
    // destination; infinity while the agent has never had one.
    float remainingDistance() const;
    // Units per second during the last Update; zero when it did not move.
    Vector3 velocity() const { return velocity_; }

    void Update() override;
    void OnEnable() override;
    void OnDisable() override;
    void Reflect(Reflector& r) override;

private:
    const NavMeshData* Mesh() const;
    // Computes a request made in an earlier frame.
    void Resolve() const;
    void Follow(const NavMeshPath& path) const;
    void Clear() const;

    // Computed on first use in a later frame, so also from the const queries.
    mutable NavMeshPath path_;
    mutable size_t nextCorner_ = 0;
    mutable bool hasPath_ = false;
    mutable bool requestPending_ = false;
    mutable Vector3 destination_{0.0f};
    mutable bool hasDestination_ = false;
    uint64_t requestFrame_ = 0;
    Vector3 velocity_{0.0f};
    mutable const NavigationWorld* navigation_ = nullptr;
    // Where the last step ended, and on which polygon of which mesh.
    const NavMeshData* stepMesh_ = nullptr;
    uint64_t stepPolygon_ = 0;
    Vector3 stepReached_{0.0f};
};

}  // namespace ho
