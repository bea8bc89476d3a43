/*
 * Gives derived kinds a goal of one, reached by the first event of the type passed to the
 * constructor.
 */
#include "game/quests/kinds/SingleEventQuest.h"

namespace ho {

SingleEventQuest::SingleEventQuest(int32_t imageId, QuestEvent done, int32_t reward)
    : QuestKind(imageId), done_(done), reward_(reward) {}

void SingleEventQuest::Init() {
    Begin(0, 1);
}

void SingleEventQuest::EventAction(QuestEvent e, int32_t, int32_t) {
    if (e == done_)
        CompleteAtGoal(reward_);
}

}  // namespace ho
