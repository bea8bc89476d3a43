/*
 * Offers the quest only while the ice acorn count is below its maximum; without an item manager
 * there is nothing to compare, so no offer is made.
 */
#include "game/quests/kinds/IceCornQuest.h"

#include "game/core/Managers.h"
#include "game/quests/QuestGates.h"
#include "game/services/GPGSIds.h"
#include "game/world/ItemManager.h"

namespace ho {

bool IceCornQuest::IsSatisfies() {
    const ItemManager* items = Managers::itemManager.get();
    return QuestGates::Home() && QuestGates::Winter() && items && items->curIceCorns < items->maxIceCorns &&
           QuestGates::Service(GPGSIds::achievement_ice_rush);
}

}  // namespace ho
