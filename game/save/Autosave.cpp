/*
 * Runs one endless routine, begun in Start, that waits out the interval, checks the scene and then
 * saves. The player's hook and the save manager are looked up anew each round, and either may be
 * absent without stopping the other.
 */
#include "game/save/Autosave.h"

#include "engine/core/Reflect.h"
#include "engine/core/Time.h"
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

// The interval is read every frame rather than waited out, so a change holds at once.
Routine Autosave::AutosaveRoutine() {
    while (true) {
        const double since = Time::time();
        co_await WaitUntil([this, since] { return Time::time() - since >= autosaveInterval_secs; });
        // A skipped round starts a whole new interval: at 60, a play scene entered 5 seconds later
        // is first saved after another 55.
        if (!Managers::windowManager || !scenes::IsPlayScene(Managers::windowManager->levelName))
            continue;
        if (Managers::playerManager)
            Managers::playerManager->SaveHook();
        if (SaveManager* saves = GetComponent<SaveManager>())
            saves->SaveData();
    }
}

}  // namespace ho
