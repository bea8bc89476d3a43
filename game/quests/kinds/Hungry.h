#pragma once
// Eating back up: offered with a home once satiety is at 30 % or less. The goal is a
// satiety level half the maximum above the satiety at the start (within half and all of
// it); the HUD shows how far satiety has come towards it, in percent. A meal that reaches
// it completes the quest at once; satiety that gets there another way (a drink raises it
// after telling the quest) is found by the check each second, which pays more.
#include "game/quests/QuestKind.h"

namespace ho {

class Hungry final : public QuestKind {
    HO_QUEST(Hungry)
public:
    float questHungryVal = 0.0f;  // the satiety share that is the goal; set by Init
    int32_t hungrySatisfies = 0;  // satiety gained by the eating events received

    Hungry() : QuestKind(3) {}
    void Reflect(Reflector& r) override;
    void Init() override;
    bool IsSatisfies() override;
    void EventAction(QuestEvent e, int32_t value1, int32_t value2) override;

private:
    Routine CheckHunger();
    // Progress from the current satiety; true once it reaches the goal (else the
    // percentage is shown).
    bool Fed();
};

}  // namespace ho
