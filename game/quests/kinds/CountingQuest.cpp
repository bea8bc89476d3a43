/*
 * Holds the offer test and the counting that the hunting and collecting kinds share; a derived
 * kind supplies only which events count and what they pay.
 */
#include "game/quests/kinds/CountingQuest.h"

#include "engine/core/Random.h"
#include "engine/core/Reflect.h"
#include "game/quests/QuestGates.h"

namespace ho {

CountingQuest::CountingQuest(const Rules& rules) : QuestKind(rules.imageId), rules_(rules) {}

void CountingQuest::Reflect(Reflector& r) {
    QuestKind::Reflect(r);
    r.Field("requiredLevel", requiredLevel);
    r.Field("requireComplete", requireComplete);
}

bool CountingQuest::IsSatisfies() {
    return QuestGates::Prerequisites(requireComplete) && QuestGates::Level(requiredLevel) &&
           (!rules_.notInWinter || QuestGates::NotWinter());
}

void CountingQuest::Init() {
    // The upper bound is exclusive, hence the + 1: goals of 3 to 5 are drawn with Range(3, 6).
    Begin(0, Random::Range(rules_.minGoal, rules_.maxGoal + 1));
}

void CountingQuest::EventAction(QuestEvent e, int32_t value1, int32_t) {
    if (e != rules_.counted || !Counts(value1))
        return;
    // Counted before Reward() is asked, since a hunting kind multiplies by this progress.
    curQuestProgress += 1;
    if (curQuestProgress >= neededQuestProgress)
        Complete(Reward());
    else
        ShowProgress();
}

}  // namespace ho
