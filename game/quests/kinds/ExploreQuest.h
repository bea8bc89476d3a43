#pragma once
// Exploring a region not visited yet, from level 3, for a signed-in player still short of
// the explorer's achievement.
#include <vector>

#include "game/quests/kinds/SingleEventQuest.h"

namespace ho {

class ExploreQuest final : public SingleEventQuest {
    HO_QUEST(ExploreQuest)
public:
    int32_t requiredLevel = 3;
    std::vector<int32_t> requireComplete{0};  // quest indices; 0 is the home-finding quest

    ExploreQuest() : SingleEventQuest(9, QuestEvent::TERRITORY_EXPLORED, 40) {}
    void Reflect(Reflector& r) override;
    bool IsSatisfies() override;
};

}  // namespace ho
