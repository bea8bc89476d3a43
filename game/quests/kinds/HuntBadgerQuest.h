#pragma once
// Hunting badgers, from level 3: 60 experience a kill.
#include "game/quests/kinds/HuntQuest.h"

namespace ho {

class HuntBadgerQuest final : public HuntQuest {
    HO_QUEST(HuntBadgerQuest)
public:
    HuntBadgerQuest() : HuntQuest(21, AIid::BADGER, 60) { requiredLevel = 3; }
};

}  // namespace ho
