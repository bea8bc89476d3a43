#pragma once
// What every play scene needs once its objects exist and before the game binds to them:
// the check that everything the game looks up is there, and the navigation mesh.
#include "engine/nav/NavMeshBuildSettings.h"

namespace ho {

class Scene;

class PlaySceneLoad {
public:
    // The mesh the forest's animals and the child walk on: sized for the largest of them
    // (a wolf), at a voxel size that keeps the build of the whole forest fast.
    static NavMeshBuildSettings NavigationSettings();
    // Runs the scene check (logging what is missing) and builds the navigation mesh.
    // False when something was missing or the mesh could not be built.
    static bool Prepare(const Scene& scene);
    // Whether the game treats the scene of this name as a play scene.
    static bool IsPlayScene(const Scene& scene);
};

}  // namespace ho
