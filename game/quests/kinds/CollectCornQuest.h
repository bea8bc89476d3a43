/*
 * Binds the collecting rules to the CORN item; leaving out the third argument keeps the quest on
 * offer in winter.
 */
#pragma once
// Collecting acorns, from level 3.
#include "game/quests/kinds/CollectQuest.h"
#include "game/world/ItemScript.h"

namespace ho {

class CollectCornQuest final : public CollectQuest {
    HO_QUEST(CollectCornQuest)
public:
    CollectCornQuest() : CollectQuest(14, static_cast<int32_t>(ItemScript::ItemResource::CORN)) {}
};

}  // namespace ho
