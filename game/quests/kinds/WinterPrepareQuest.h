#pragma once
// Stocking up for winter: offered with a home in the last fifth of the summer while the
// current hollow holds less than half its capacity; done once the hollow is full.
#include "game/quests/QuestKind.h"

namespace ho {

class WinterPrepareQuest final : public QuestKind {
    HO_QUEST(WinterPrepareQuest)
public:
    WinterPrepareQuest() : QuestKind(19) {}
    void Init() override;
    bool IsSatisfies() override;
    void EventAction(QuestEvent e, int32_t value1, int32_t value2) override;
};

}  // namespace ho
