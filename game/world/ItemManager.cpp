#include "game/world/ItemManager.h"

namespace ho {

void ItemManager::Init() {
    SceneManager::SubscribeSceneLoaded([this](Scene& scene, LoadSceneMode mode) { Load(scene, mode); });
}

void ItemManager::Load(Scene&, LoadSceneMode) {}

}  // namespace ho
