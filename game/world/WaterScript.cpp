/*
 * Offers the drink on every contact rather than on entry, so thirst that starts in the water, or a
 * special button freed there, is noticed at the next contact.
 */
#include "game/world/WaterScript.h"

#include "game/core/Managers.h"
#include "game/player/PlayerManager.h"
#include "game/ui/WindowManager.h"
#include "game/world/PlayerBody.h"

namespace ho {

using SpecialButtonState = WindowManager::SpecialButtonState;

void WaterScript::OnTriggerStay(Collider& other) {
    WindowManager* wm = Managers::windowManager.get();
    if (!wm || !PlayerBody::Is(other) || !Managers::playerManager->thirsty || wm->SpecialButtonShown())
        return;
    wm->ShowSpecialButton(SpecialButtonState::DRINK);
}

void WaterScript::OnTriggerExit(Collider& other) {
    WindowManager* wm = Managers::windowManager.get();
    // The state test keeps another action's button from being hidden here.
    if (wm && PlayerBody::Is(other) && wm->specialButtonState == SpecialButtonState::DRINK)
        wm->HideSpecialButton();
}

}  // namespace ho
