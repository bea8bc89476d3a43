/*
 * Offers EXIT_HOME on the special button when the squirrel's body enters the trigger, and hides
 * the button when it leaves, without checking which action the button shows by then.
 */
#include "game/world/HouseExitScript.h"

#include "game/core/Managers.h"
#include "game/player/PlayerManager.h"
#include "game/ui/WindowManager.h"
#include "game/world/PlayerBody.h"

namespace ho {

void HouseExitScript::OnTriggerEnter(Collider& other) {
    if (PlayerBody::Is(other) && Managers::windowManager)
        Managers::windowManager->ShowSpecialButton(WindowManager::SpecialButtonState::EXIT_HOME);
}

void HouseExitScript::OnTriggerExit(Collider& other) {
    const PlayerManager* pm = Managers::playerManager.get();
    if (PlayerBody::Is(other) && pm && pm->insideHouse && Managers::windowManager)
        Managers::windowManager->HideSpecialButton();
}

}  // namespace ho
