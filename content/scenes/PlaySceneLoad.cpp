/*
 * Readies a finished play scene in three steps: check its objects, build its navigation mesh,
 * apply its tuning values.
 */
#include "content/scenes/PlaySceneLoad.h"

#include "content/scenes/SceneCheck.h"
#include "content/scenes/SceneTuning.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/nav/NavMesh.h"
#include "game/core/SceneNames.h"

namespace ho {
NavMeshBuildSettings PlaySceneLoad::NavigationSettings() {
    NavMeshBuildSettings settings;
    settings.agentRadius = 0.4f;
    settings.agentHeight = 1.0f;
    settings.agentClimb = 0.9f;  // with 0.8 cells, lower values turn a 25 degree hillside into ledges
    settings.agentSlope = 40.0f;
    settings.cellSize = 0.8f;
    settings.cellHeight = 0.2f;
    return settings;
}

bool PlaySceneLoad::IsPlayScene(const Scene& scene) {
    return scene.name() == scenes::kMain || scene.name() == scenes::kWinter;
}

// Each result is stored before they are combined. Chaining the calls with && would skip the later
// steps after a failure, leaving the scene without its mesh or tuning and their errors unlogged.
bool PlaySceneLoad::Prepare(const Scene& scene) {
    bool complete = SceneCheck::Verify(scene);
    bool navigable = NavMesh::Build(scene, NavigationSettings()).success;
    bool tuned = SceneTuning::Apply(scene);
    return complete && navigable && tuned;
}

}  // namespace ho
