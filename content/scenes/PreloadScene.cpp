#include "content/scenes/PreloadScene.h"

#include "content/scenes/LoadSceneOnStart.h"
#include "content/scenes/SceneNames.h"
#include "engine/core/GameObject.h"

namespace ho {

// The managers object lives here and is kept alive from here on; the boot object
// moves on to the menu once everything on it has started.
void BuildPreloadScene(Scene&) {
    GameObject::Create("Managers");
    GameObject* boot = GameObject::Create("Boot");
    boot->AddComponent<LoadSceneOnStart>()->sceneName = scenes::kMenu;
}

}  // namespace ho
