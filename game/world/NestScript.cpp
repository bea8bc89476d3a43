/*
 * Offers sleep on the special button while the squirrel's body stays at the nest and is tired
 * enough. The test repeats during the stay, so the offer can appear later, once another action's
 * offer is gone or `curSleep` has dropped below `sleepEnableValue`.
 */
#include "game/world/NestScript.h"

#include "engine/core/GameObject.h"
#include "game/core/Managers.h"
#include "game/player/PlayerManager.h"
#include "game/ui/WindowManager.h"
#include "game/world/PlayerBody.h"

namespace ho {

using SpecialButtonState = WindowManager::SpecialButtonState;

void NestScript::OnTriggerStay(Collider& other) {
    WindowManager* wm = Managers::windowManager.get();
    const PlayerManager* pm = Managers::playerManager.get();
    if (!wm || !pm || !PlayerBody::Is(other) || wm->SpecialButtonShown())
        return;
    if (pm->curSleep < pm->sleepEnableValue)
        wm->ShowSpecialButton(SpecialButtonState::SLEEP);
}

void NestScript::OnTriggerExit(Collider&) {
    PlayerManager* pm = Managers::playerManager.get();
    if (!pm || pm->insideHouse || pm->sleeping)
        return;
    WindowManager* wm = Managers::windowManager.get();
    // Another action's offer may have replaced sleep by now and must stay.
    if (wm && wm->specialButtonState == SpecialButtonState::SLEEP)
        wm->HideSpecialButton();
    if (pm->foodHeapBillboard)
        pm->foodHeapBillboard->SetActive(false);
}

}  // namespace ho
