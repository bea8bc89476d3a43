#include "content/scenes/ContentScenes.h"

#include "content/scenes/MenuScene.h"
#include "content/scenes/PreloadScene.h"
#include "content/scenes/SceneNames.h"
#include "engine/core/World.h"

namespace ho {

void RegisterContentScenes(World& world) {
    world.RegisterSceneBuilder(scenes::kPreload, BuildPreloadScene);
    world.RegisterSceneBuilder(scenes::kMenu, BuildMenuScene);
}

}  // namespace ho
