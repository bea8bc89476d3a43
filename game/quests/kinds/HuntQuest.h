#pragma once
// A hunting kind: kills of one animal kind (AI_KILLED with its AIid), a goal of one or two,
// and a reward per kill.
#include "game/animals/AIid.h"
#include "game/quests/kinds/CountingQuest.h"

namespace ho {

class HuntQuest : public CountingQuest {
protected:
    HuntQuest(int32_t imageId, AIid target, int32_t rewardPerKill, bool notInWinter = false)
        : CountingQuest({imageId, QuestEvent::AI_KILLED, 1, 2, notInWinter}),
          target_(target),
          rewardPerKill_(rewardPerKill) {}
    bool Counts(int32_t value1) const override { return value1 == static_cast<int32_t>(target_); }
    int32_t Reward() const override { return rewardPerKill_ * curQuestProgress; }

private:
    AIid target_;
    int32_t rewardPerKill_;
};

}  // namespace ho
