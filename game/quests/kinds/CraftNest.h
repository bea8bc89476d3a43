#pragma once
// Building a nest: offered while the current hollow has none; it counts the branches
// brought towards the nest of whichever hollow is current. Entering a hollow that already
// has a nest also completes it, for less.
#include "game/quests/QuestKind.h"

namespace ho {

class CraftNest final : public QuestKind {
    HO_QUEST(CraftNest)
public:
    CraftNest() : QuestKind(1) {}
    void Init() override;
    bool IsSatisfies() override;
    void EventAction(QuestEvent e, int32_t value1, int32_t value2) override;

private:
    // Progress and goal from the current hollow's nest.
    void ReadNest();
};

}  // namespace ho
