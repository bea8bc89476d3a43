#pragma once
// Sleeping, offered with a home whose nest is not worn out while the squirrel could sleep.
#include "game/quests/kinds/SingleEventQuest.h"

namespace ho {

class Sleep final : public SingleEventQuest {
    HO_QUEST(Sleep)
public:
    Sleep() : SingleEventQuest(2, QuestEvent::SLEEPED, 40) {}
    bool IsSatisfies() override;
};

}  // namespace ho
