#include "content/scenes/ContentScenes.h"

#include "content/scenes/LoadSceneOnStart.h"
#include "content/scenes/SceneNames.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace ho {
namespace {

// The managers object lives here and is kept alive from here on; the boot object
// moves on to the menu once everything on it has started.
void BuildPreload(Scene&) {
    GameObject::Create("Managers");
    GameObject* boot = GameObject::Create("Boot");
    boot->AddComponent<LoadSceneOnStart>()->sceneName = scenes::kMenu;
}

void BuildMenu(Scene&) { GameObject::Create("Main Camera")->tag = "MainCamera"; }

}  // namespace

void RegisterContentScenes(World& world) {
    world.RegisterSceneBuilder(scenes::kPreload, BuildPreload);
    world.RegisterSceneBuilder(scenes::kMenu, BuildMenu);
}

}  // namespace ho
