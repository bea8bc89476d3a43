#pragma once
// A hunting kind: kills of one animal kind (AI_KILLED with its AIid), a goal of one or two,
// and a reward per kill.
#include "game/quests/kinds/CountingQuest.h"

namespace ho {

class HuntQuest : public CountingQuest {
protected:
    // AIid of the animals the hunting kinds count.
    static constexpr int32_t MOUSE = 0, SNAKE = 1, SQUIRREL = 2, BADGER = 4;

    HuntQuest(int32_t imageId, int32_t target, int32_t rewardPerKill, bool notInWinter = false)
        : CountingQuest({imageId, QuestEvent::AI_KILLED, 1, 2, notInWinter}),
          target_(target),
          rewardPerKill_(rewardPerKill) {}
    bool Counts(int32_t value1) const override { return value1 == target_; }
    int32_t Reward() const override { return rewardPerKill_ * curQuestProgress; }

private:
    int32_t target_;
    int32_t rewardPerKill_;
};

}  // namespace ho
