#include "game/ui/WindowManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/core/Scene.h"

namespace ho {

void WindowManager::Reflect(Reflector& r) {
    r.Field("canvas", canvas);
    r.Field("windowSettings", windowSettings);
    r.Field("levelName", levelName);
    r.Field("windowsText", windowsText);
}

void WindowManager::Init() {
    if (canvas)
        GameObject::DontDestroyOnLoad(&canvas->gameObject());
    SceneManager::SubscribeSceneLoaded(
        [this](Scene& scene, LoadSceneMode mode) { OnSceneLoad(scene, mode); });
    Scene& active = SceneManager::GetActiveScene();
    if (active.isLoaded())
        OnSceneLoad(active, LoadSceneMode::Single);
}

// Opening the scene's window (the main menu in "Menu", the HUD behind the paused loading
// window in a play scene) joins this handler together with those windows.
void WindowManager::OnSceneLoad(Scene& scene, LoadSceneMode) {
    levelName = scene.name();
}

}  // namespace ho
