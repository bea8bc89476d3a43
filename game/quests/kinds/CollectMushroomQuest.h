#pragma once
// Collecting mushrooms, not in winter, from level 3.
#include "game/quests/kinds/CollectQuest.h"
#include "game/world/ItemScript.h"

namespace ho {

class CollectMushroomQuest final : public CollectQuest {
    HO_QUEST(CollectMushroomQuest)
public:
    CollectMushroomQuest()
        : CollectQuest(15, static_cast<int32_t>(ItemScript::ItemResource::MUSHROOM), true) {}
};

}  // namespace ho
