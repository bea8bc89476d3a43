#pragma once
// Getting warm: offered in winter with a home once warmth is below 30 %; done when warmth
// is full again. The HUD shows the warmth in percent; no event moves it.
#include "game/quests/QuestKind.h"

namespace ho {

class GetWarmQuest final : public QuestKind {
    HO_QUEST(GetWarmQuest)
public:
    GetWarmQuest() : QuestKind(20) {}
    void Init() override;
    bool IsSatisfies() override;
    void EventAction(QuestEvent, int32_t, int32_t) override {}

private:
    Routine CheckWarmth();
};

}  // namespace ho
