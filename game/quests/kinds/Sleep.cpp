/*
 * Decides when sleeping is offered; both comparisons are strict, so zero nestDurability or a
 * curSleep equal to sleepEnableValue withholds it.
 */
#include "game/quests/kinds/Sleep.h"

#include "game/player/PlayerManager.h"
#include "game/quests/QuestGates.h"
#include "game/world/House.h"

namespace ho {

bool Sleep::IsSatisfies() {
    const PlayerManager* pm = QuestGates::Player();
    const House* house = QuestGates::CurrentHouse();
    return QuestGates::Home() && house && house->nestDurability > 0 && pm->curSleep < pm->sleepEnableValue;
}

}  // namespace ho
