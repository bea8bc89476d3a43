#pragma once
// The hunting and collecting kinds: offered once the quests in requireComplete may no
// longer be offered (by default, once the player has a home) and from a level on; they
// count one kind of event towards a goal drawn when they start, and are done once the
// count reaches the goal.
#include <vector>

#include "game/quests/QuestKind.h"

namespace ho {

class CountingQuest : public QuestKind {
public:
    int32_t requiredLevel = 3;
    std::vector<int32_t> requireComplete{0};  // quest indices; 0 is the home-finding quest

    void Reflect(Reflector& r) override;
    void Init() override;
    bool IsSatisfies() override;
    void EventAction(QuestEvent e, int32_t value1, int32_t value2) override;

protected:
    struct Rules {
        int32_t imageId;
        QuestEvent counted;
        int32_t minGoal, maxGoal;  // the goal is drawn from these, both included
        bool notInWinter = false;
    };
    explicit CountingQuest(const Rules& rules);
    // Whether an event of the counted kind with this first value counts.
    virtual bool Counts(int32_t value1) const = 0;
    // The experience for reaching the goal.
    virtual int32_t Reward() const = 0;

private:
    Rules rules_;
};

}  // namespace ho
