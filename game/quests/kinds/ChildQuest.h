#pragma once
// Having a child: offered with a home and a spouse while there is no child, outside winter.
// First the hollow must hold the share of its capacity a child costs (the HUD counts the
// food still missing in the family hollow), then the child is created with the spouse.
#include "game/quests/QuestKind.h"

namespace ho {

class ChildQuest final : public QuestKind {
    HO_QUEST(ChildQuest)
public:
    ChildQuest() : QuestKind(7) {}
    void Init() override;
    bool IsSatisfies() override;
    void EventAction(QuestEvent e, int32_t value1, int32_t value2) override;

private:
    Routine CheckFood();
    // Only the creation left (1 of 1), or the food: progress the family hollow's food and
    // goal the food a child needs, plus one for the creation.
    void ShowWhatIsLeft(bool anyHollow);
};

}  // namespace ho
