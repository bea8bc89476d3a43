#pragma once
// A kind done by one event: its goal is 1, and the event it waits for completes it.
#include "game/quests/QuestKind.h"

namespace ho {

class SingleEventQuest : public QuestKind {
public:
    void Init() override;
    void EventAction(QuestEvent e, int32_t value1, int32_t value2) override;

protected:
    SingleEventQuest(int32_t imageId, QuestEvent done, int32_t reward);

private:
    QuestEvent done_;
    int32_t reward_;
};

}  // namespace ho
