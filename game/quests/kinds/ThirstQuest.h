#pragma once
// Drinking water, offered to a thirsty squirrel with a home.
#include "game/quests/kinds/SingleEventQuest.h"

namespace ho {

class ThirstQuest final : public SingleEventQuest {
    HO_QUEST(ThirstQuest)
public:
    ThirstQuest() : SingleEventQuest(16, QuestEvent::WATER_DRINKED, 30) {}
    bool IsSatisfies() override;
};

}  // namespace ho
