/*
 * Offers the drinking quest from the player's current state, reading thirsty only once Home()
 * holds.
 */
#include "game/quests/kinds/ThirstQuest.h"

#include "game/player/PlayerManager.h"
#include "game/quests/QuestGates.h"

namespace ho {

bool ThirstQuest::IsSatisfies() {
    const PlayerManager* pm = QuestGates::Player();
    return QuestGates::Home() && pm->thirsty;
}

}  // namespace ho
