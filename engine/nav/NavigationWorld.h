#pragma once
// The navigation meshes of one World, one per scene name, held in memory once built.
// Queries answer from the mesh of the active scene, so a play scene's mesh is in use while
// that scene is loaded and is reused, not rebuilt, when the scene loads again. Reach it
// with `world.GetOrAddSystem<NavigationWorld>()` or through the statics of NavMesh.h.
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/DebugDraw.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshBuildResult.h"
#include "engine/nav/NavMeshBuildSettings.h"
#include "engine/nav/NavMeshData.h"

namespace ho {

class Scene;

class NavigationWorld final : public WorldSystem, public DebugDrawSource {
public:
    explicit NavigationWorld(World& world) : world_(world) {}

    // Builds the mesh of `scene` from its colliders (see NavMeshSources::FromScene). Call it
    // once the scene's objects exist: from the scene's builder or a scene-loaded handler.
    // A scene whose mesh was built before with the same settings keeps it. On failure the
    // scene has no mesh (queries find nothing) and the error is logged and returned.
    NavMeshBuildResult Build(const Scene& scene, const NavMeshBuildSettings& settings = {});
    // Drops the mesh held for a scene name.
    void Forget(const std::string& sceneName);

    // The active scene's mesh, or null when it has none.
    const NavMeshData* activeMesh() const;
    const NavMeshData* meshOf(const std::string& sceneName) const;

    std::optional<NavMeshHit> SamplePosition(Vector3 point, float maxDistance) const;
    NavMeshPath CalculatePath(Vector3 from, Vector3 to) const;

    // The active scene's mesh outline.
    void CollectDebugLines(std::vector<DebugLine>& out) const override;

private:
    struct Entry {
        NavMeshBuildSettings settings;
        std::unique_ptr<NavMeshData> mesh;
    };
    World& world_;
    std::map<std::string, Entry, std::less<>> meshes_;
};

}  // namespace ho
