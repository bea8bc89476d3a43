#pragma once
// Finding a golden acorn, outside winter, for a signed-in player still short of the golden
// acorns' achievement.
#include "game/quests/kinds/SingleEventQuest.h"

namespace ho {

class GoldCornQuest final : public SingleEventQuest {
    HO_QUEST(GoldCornQuest)
public:
    GoldCornQuest() : SingleEventQuest(8, QuestEvent::GOLD_CORN_FINDED, 60) {}
    bool IsSatisfies() override;
};

}  // namespace ho
