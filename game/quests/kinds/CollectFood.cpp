/*
 * Adds an upper level limit to the collecting rules; the base check runs first, and the player is
 * dereferenced only after it passes.
 */
#include "game/quests/kinds/CollectFood.h"

#include "engine/core/Reflect.h"
#include "game/player/PlayerManager.h"
#include "game/quests/QuestGates.h"

namespace ho {

void CollectFood::Reflect(Reflector& r) {
    CollectQuest::Reflect(r);
    r.Field("maxLevel", maxLevel);
}

bool CollectFood::IsSatisfies() {
    return CollectQuest::IsSatisfies() && QuestGates::Player()->level <= maxLevel;
}

}  // namespace ho
