/*
 * Turns the player's presence in the spouse's trigger volume into the offer to create a child on
 * the special button. Each stay call runs through the conditions again and makes the offer only
 * when all of them hold; nothing is remembered between calls. Leaving the volume withdraws the
 * button.
 */
#include "game/family/HouseWife.h"

#include "engine/core/Reflect.h"
#include "game/core/Managers.h"
#include "game/family/ChildManager.h"
#include "game/player/PlayerManager.h"
#include "game/seasons/SeasonManager.h"
#include "game/ui/WindowManager.h"
#include "game/world/House.h"
#include "game/world/PlayerBody.h"

namespace ho {

using SpecialButtonState = WindowManager::SpecialButtonState;

void HouseWife::Reflect(Reflector& r) {
    r.Field("enableChild", enableChild);
}

void HouseWife::OnTriggerStay(Collider& other) {
    const PlayerManager* pm = Managers::playerManager.get();
    const ChildManager* cm = Managers::childManager.get();
    WindowManager* wm = Managers::windowManager.get();
    if (!PlayerBody::Is(other) || !pm || !cm || !wm)
        return;
    const bool winter = Managers::seasonManager && Managers::seasonManager->curSeason == Season::WINTER;
    if (winter || !pm->haveWife || cm->childStage != 0 || !enableChild)
        return;
    const House* house = pm->house.get();
    // Ruling out a capacity of zero or less here keeps the division below valid. The hollow must
    // also be the family's own.
    if (!house || house->maxFood <= 0 || house->houseId != pm->familyHouseId)
        return;
    // The casts keep the fraction: 15 of 20 food gives 0.75, enough for a foodForChild of 0.7,
    // where integer division would give 0.
    if (static_cast<float>(house->curFood) / static_cast<float>(house->maxFood) >= pm->foodForChild)
        wm->ShowSpecialButton(SpecialButtonState::CHILD_CREATE);
}

void HouseWife::OnTriggerExit(Collider&) {
    const PlayerManager* pm = Managers::playerManager.get();
    WindowManager* wm = Managers::windowManager.get();
    if (pm && wm && pm->insideHouse && wm->specialButtonState != SpecialButtonState::SLEEP)
        wm->HideSpecialButton();
}

}  // namespace ho
