#include "game/save/Autosave.h"

#include "engine/core/Reflect.h"
#include "game/core/Managers.h"
#include "game/core/SceneNames.h"
#include "game/player/PlayerManager.h"
#include "game/save/SaveManager.h"
#include "game/ui/WindowManager.h"

namespace ho {

void Autosave::Reflect(Reflector& r) {
    r.Field("autosaveInterval_secs", autosaveInterval_secs);
}

void Autosave::Start() {
    StartRoutine(AutosaveRoutine());
}

Routine Autosave::AutosaveRoutine() {
    while (true) {
        co_await WaitSeconds(autosaveInterval_secs);
        if (!Managers::windowManager || !scenes::IsPlayScene(Managers::windowManager->levelName))
            continue;
        if (Managers::playerManager)
            Managers::playerManager->SaveHook();
        if (SaveManager* saves = GetComponent<SaveManager>())
            saves->SaveData();
    }
}

}  // namespace ho
