#include "LoadedScene.h"

#include "content/scenes/ContentScenes.h"

namespace ho::test {
namespace {

std::unique_ptr<World> shared;

}  // namespace

std::unique_ptr<World> LoadedScene::Fresh(const std::string& sceneName) {
    auto world = std::make_unique<World>();
    RegisterContentScenes(*world);
    world->LoadSceneAsync(sceneName);
    world->Frame(1.0 / 60.0);
    return world;
}

World& LoadedScene::Get(const std::string& sceneName) {
    if (!shared || shared->activeScene().name() != sceneName) {
        shared.reset();  // one World at a time: the newest is the current one
        shared = Fresh(sceneName);
    }
    return *shared;
}

void LoadedScene::Release() {
    shared.reset();
}

}  // namespace ho::test
