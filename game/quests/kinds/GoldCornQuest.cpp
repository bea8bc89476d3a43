#include "game/quests/kinds/GoldCornQuest.h"

#include "game/quests/QuestGates.h"

namespace ho {

bool GoldCornQuest::IsSatisfies() {
    return QuestGates::Home() && QuestGates::NotWinter() && QuestGates::Service("achievement_gold_rush");
}

}  // namespace ho
