#pragma once
// Navigation on the current World (see NavigationWorld.h for the rules).
//
// A play scene builds its mesh once its objects exist, typically from a scene-loaded
// handler:
//     NavMeshBuildSettings settings;     // agent size, layers: see NavMeshBuildSettings.h
//     NavMesh::Build(scene, settings);
// and agents (NavMeshAgent.h) and game code then query it.
#include <optional>

#include "engine/nav/NavMeshBuildResult.h"
#include "engine/nav/NavMeshBuildSettings.h"
#include "engine/nav/NavMeshHit.h"
#include "engine/nav/NavMeshPath.h"

namespace ho {

class Scene;

class NavMesh {
public:
    static NavMeshBuildResult Build(const Scene& scene, const NavMeshBuildSettings& settings = {});
    // The nearest point of the active scene's mesh within `maxDistance`, or none.
    static std::optional<NavMeshHit> SamplePosition(Vector3 point, float maxDistance);
    // Complete, partial or invalid (see NavMeshData::CalculatePath).
    static NavMeshPath CalculatePath(Vector3 from, Vector3 to);
};

}  // namespace ho
