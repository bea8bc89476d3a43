#pragma once
// Finding an ice acorn, in winter, while some are left, for a signed-in player still short
// of the ice acorns' achievement.
#include "game/quests/kinds/SingleEventQuest.h"

namespace ho {

class IceCornQuest final : public SingleEventQuest {
    HO_QUEST(IceCornQuest)
public:
    IceCornQuest() : SingleEventQuest(22, QuestEvent::ICE_CORN_FINDED, 100) {}
    bool IsSatisfies() override;
};

}  // namespace ho
