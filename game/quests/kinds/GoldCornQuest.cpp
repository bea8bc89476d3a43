/*
 * Tests home, season and achievement in turn; the base class handles the event and the reward.
 */
#include "game/quests/kinds/GoldCornQuest.h"

#include "game/quests/QuestGates.h"
#include "game/services/GPGSIds.h"

namespace ho {

bool GoldCornQuest::IsSatisfies() {
    return QuestGates::Home() && QuestGates::NotWinter() &&
           QuestGates::Service(GPGSIds::achievement_gold_rush);
}

}  // namespace ho
