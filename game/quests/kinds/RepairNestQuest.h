#pragma once
// Repairing a worn nest: offered while the current hollow's nest is below
// minDurabilityForQuest; branches brought into that hollow raise its durability, and the
// quest is done when it reaches 100. Branches brought elsewhere do not count.
#include "game/quests/QuestKind.h"

namespace ho {

class RepairNestQuest final : public QuestKind {
    HO_QUEST(RepairNestQuest)
public:
    int32_t minDurabilityForQuest = 70;
    int32_t houseId = -1;  // the hollow being repaired; set by Init

    RepairNestQuest() : QuestKind(10) {}
    void Reflect(Reflector& r) override;
    void Init() override;
    bool IsSatisfies() override;
    void EventAction(QuestEvent e, int32_t value1, int32_t value2) override;
};

}  // namespace ho
