/*
 * Forwards each static call to the NavigationWorld of whichever World is current at that moment,
 * so nothing is kept here between calls.
 */
#include "engine/nav/NavMesh.h"

#include "engine/core/World.h"
#include "engine/nav/NavigationWorld.h"

namespace ho {
namespace {
// Adds the system on first use, so even a query can create it.
NavigationWorld& Current() {
    World& world = World::Current();
    return world.GetOrAddSystem<NavigationWorld>(world);
}
}  // namespace

NavMeshBuildResult NavMesh::Build(const Scene& scene, const NavMeshBuildSettings& settings) {
    return Current().Build(scene, settings);
}

std::optional<NavMeshHit> NavMesh::SamplePosition(Vector3 point, float maxDistance) {
    return Current().SamplePosition(point, maxDistance);
}

NavMeshPath NavMesh::CalculatePath(Vector3 from, Vector3 to) {
    return Current().CalculatePath(from, to);
}

}  // namespace ho
