#pragma once
// Collecting any food (berries, mushrooms, acorns; not branches): the collecting quest of
// the first levels, offered up to maxLevel.
#include "game/quests/kinds/CollectQuest.h"

namespace ho {

class CollectFood final : public CollectQuest {
    HO_QUEST(CollectFood)
public:
    int32_t maxLevel = 2;

    CollectFood() : CollectQuest(5, ANY_FOOD) { requiredLevel = 0; }
    void Reflect(Reflector& r) override;
    bool IsSatisfies() override;
};

}  // namespace ho
