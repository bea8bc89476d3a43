#pragma once
// Raising the child: offered in summer with a home and a spouse while the child is at
// stage 1 or 2. Two satisfied needs complete it, and so does the child's leaving the
// stages (it grew up and left, or there is no child any more). Its title follows the
// stage: "Child II" at stage 1, "Child III" from stage 2.
#include "game/quests/QuestKind.h"

namespace ho {

class ChildGrowQuest final : public QuestKind {
    HO_QUEST(ChildGrowQuest)
public:
    ChildGrowQuest() : QuestKind(CHILD_II) {}
    void Init() override;
    bool IsSatisfies() override;
    void EventAction(QuestEvent e, int32_t value1, int32_t value2) override;

private:
    static constexpr int32_t CHILD_II = 17, CHILD_III = 18;  // helpImageId by stage
    Routine FollowStage();
};

}  // namespace ho
