#pragma once
// Collecting berries, not in winter, from level 3.
#include "game/quests/kinds/CollectQuest.h"
#include "game/world/ItemScript.h"

namespace ho {

class CollectBerryQuest final : public CollectQuest {
    HO_QUEST(CollectBerryQuest)
public:
    CollectBerryQuest() : CollectQuest(13, static_cast<int32_t>(ItemScript::ItemResource::BERRY), true) {}
};

}  // namespace ho
