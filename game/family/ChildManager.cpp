/*
 * Subscribes Load to scene loads; the handler itself does nothing for now.
 */
#include "game/family/ChildManager.h"

namespace ho {

void ChildManager::Init() {
    SceneManager::SubscribeSceneLoaded([this](Scene& scene, LoadSceneMode mode) { Load(scene, mode); });
}

void ChildManager::Load(Scene&, LoadSceneMode) {}

}  // namespace ho
