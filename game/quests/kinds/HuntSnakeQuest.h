#pragma once
// Hunting snakes, from level 3 and not in winter: 50 experience a kill.
#include "game/quests/kinds/HuntQuest.h"

namespace ho {

class HuntSnakeQuest final : public HuntQuest {
    HO_QUEST(HuntSnakeQuest)
public:
    HuntSnakeQuest() : HuntQuest(12, AIid::SNAKE, 50, true) { requiredLevel = 3; }
};

}  // namespace ho
