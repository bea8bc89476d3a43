/*
 * Keeps built meshes by scene name and answers queries from them. Build either returns the held
 * mesh or gathers the scene's sources, builds and stores a new one. Queries look up the active
 * scene's name on each call, so a scene switch needs no extra step here, and without a mesh they
 * give an empty result.
 */
#include "engine/nav/NavigationWorld.h"

#include <chrono>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/nav/NavMeshSources.h"

namespace ho {

NavMeshBuildResult NavigationWorld::Build(const Scene& scene, const NavMeshBuildSettings& settings) {
    NavMeshBuildResult result;
    auto held = meshes_.find(scene.name());
    // Only the name and settings are compared. After collider changes, call Forget first to get a
    // rebuild.
    if (held != meshes_.end() && held->second.settings == settings) {
        result.success = result.reused = true;
        result.polygonCount = held->second.mesh->polygonCount();
        return result;
    }
    // Erased before building, so a failed build cannot leave the old mesh answering under new
    // settings.
    meshes_.erase(scene.name());

    auto started = std::chrono::steady_clock::now();
    std::unique_ptr<NavMeshData> mesh =
        NavMeshData::Build(NavMeshSources::FromScene(scene, settings), settings, result.error);
    result.milliseconds =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
    if (!mesh) {
        Log::Error("No navigation mesh for scene '{}': {}", scene.name(), result.error);
        return result;
    }
    result.success = true;
    result.polygonCount = mesh->polygonCount();
    Log::Info("Navigation mesh for scene '{}': {} polygons in {:.0f} ms", scene.name(), result.polygonCount,
              result.milliseconds);
    meshes_[scene.name()] = {settings, std::move(mesh)};
    return result;
}

void NavigationWorld::Forget(const std::string& sceneName) {
    meshes_.erase(sceneName);
}

// The map keeps ownership: the pointer dies when Forget or a rebuild drops the entry.
const NavMeshData* NavigationWorld::meshOf(const std::string& sceneName) const {
    auto it = meshes_.find(sceneName);
    return it == meshes_.end() ? nullptr : it->second.mesh.get();
}

const NavMeshData* NavigationWorld::activeMesh() const {
    return meshOf(world_.activeScene().name());
}

std::optional<NavMeshHit> NavigationWorld::SamplePosition(Vector3 point, float maxDistance) const {
    const NavMeshData* mesh = activeMesh();
    return mesh ? mesh->SamplePosition(point, maxDistance) : std::nullopt;
}

// Without a mesh the default path comes back: PATH_INVALID with no corners.
NavMeshPath NavigationWorld::CalculatePath(Vector3 from, Vector3 to) const {
    const NavMeshData* mesh = activeMesh();
    return mesh ? mesh->CalculatePath(from, to) : NavMeshPath{};
}

void NavigationWorld::CollectDebugLines(std::vector<DebugLine>& out) const {
    if (const NavMeshData* mesh = activeMesh())
        mesh->AppendDebugLines(out);
}

}  // namespace ho
