#pragma once
// A collecting kind: food of one kind (or any food) brought into the current hollow
// (DROP_IN_HOUSE), a goal of three to five, and 60 experience.
#include "game/quests/kinds/CountingQuest.h"

namespace ho {

class CollectQuest : public CountingQuest {
protected:
    static constexpr int32_t ANY_FOOD = -1;  // berries, mushrooms and acorns, not branches

    CollectQuest(int32_t imageId, int32_t item, bool notInWinter = false)
        : CountingQuest({imageId, QuestEvent::DROP_IN_HOUSE, 3, 5, notInWinter}), item_(item) {}
    bool Counts(int32_t value1) const override {
        return item_ == ANY_FOOD ? value1 <= LAST_GOOD_FOOD : value1 == item_;
    }
    int32_t Reward() const override { return 60; }

private:
    static constexpr int32_t LAST_GOOD_FOOD = 9;  // item ids up to this are food to store
    int32_t item_;
};

}  // namespace ho
