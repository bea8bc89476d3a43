#pragma once
// What every play scene needs once its objects exist and before the game binds to them:
// the check that everything the game looks up is there, the navigation mesh, and the
// scene's tuning values on its components (SceneTuning).
#include "engine/nav/NavMeshBuildSettings.h"

namespace ho {

class Scene;

class PlaySceneLoad {
public:
    // The mesh the forest's animals and the child walk on: sized for the largest of them
    // (a wolf), at a voxel size that keeps the build of the whole forest fast.
    static NavMeshBuildSettings NavigationSettings();
    // Runs the scene check (logging what is missing), builds the navigation mesh and
    // applies the tuning file. False when something was missing, the mesh could not be
    // built or a tuning value could not be applied (each reason is logged).
    static bool Prepare(const Scene& scene);
    // Whether the game treats the scene of this name as a play scene.
    static bool IsPlayScene(const Scene& scene);
};

}  // namespace ho
