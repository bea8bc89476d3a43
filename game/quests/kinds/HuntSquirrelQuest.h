#pragma once
// Hunting other squirrels, from level 3: 40 experience a kill.
#include "game/quests/kinds/HuntQuest.h"

namespace ho {

class HuntSquirrelQuest final : public HuntQuest {
    HO_QUEST(HuntSquirrelQuest)
public:
    HuntSquirrelQuest() : HuntQuest(4, AIid::SQUIRREL, 40) { requiredLevel = 3; }
};

}  // namespace ho
