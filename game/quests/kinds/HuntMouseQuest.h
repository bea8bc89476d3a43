#pragma once
// Hunting mice, from the start: 40 experience a kill.
#include "game/quests/kinds/HuntQuest.h"

namespace ho {

class HuntMouseQuest final : public HuntQuest {
    HO_QUEST(HuntMouseQuest)
public:
    HuntMouseQuest() : HuntQuest(11, AIid::MOUSE, 40) { requiredLevel = 0; }
};

}  // namespace ho
