/*
 * Decides when the spouse quest is offered: a level equal to levelRequiredForWife is enough, and
 * haveWife ends the offer.
 */
#include "game/quests/kinds/WifeQuest.h"

#include "game/player/PlayerManager.h"
#include "game/quests/QuestGates.h"

namespace ho {

bool WifeQuest::IsSatisfies() {
    const PlayerManager* pm = QuestGates::Player();
    return QuestGates::NotWinter() && pm && pm->level >= pm->levelRequiredForWife && QuestGates::Home() &&
           !pm->haveWife;
}

}  // namespace ho
