/*
 * Adds the offer conditions to a single-event quest, whose base class does the starting and
 * finishing. All three gates must hold, and both the level and the prerequisite list are reflected
 * fields.
 */
#include "game/quests/kinds/ExploreQuest.h"

#include "engine/core/Reflect.h"
#include "game/quests/QuestGates.h"
#include "game/services/GPGSIds.h"

namespace ho {

void ExploreQuest::Reflect(Reflector& r) {
    SingleEventQuest::Reflect(r);
    r.Field("requiredLevel", requiredLevel);
    r.Field("requireComplete", requireComplete);
}

bool ExploreQuest::IsSatisfies() {
    return QuestGates::Prerequisites(requireComplete) && QuestGates::Service(GPGSIds::achievement_explorer) &&
           QuestGates::Level(requiredLevel);
}

}  // namespace ho
