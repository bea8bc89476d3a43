/*
 * Measures satiety itself, not the amount eaten. Init turns the starting share into a goal, and
 * Fed compares the current satiety with it. Fed is called from two places, the eating event and a
 * routine that checks every second; whichever finds the goal reached first completes the quest and
 * so decides the reward.
 */
#include "game/quests/kinds/Hungry.h"

#include <algorithm>

#include "engine/core/Reflect.h"
#include "game/player/PlayerManager.h"
#include "game/quests/QuestGates.h"

namespace ho {
namespace {

constexpr float OFFERED_AT = 0.3f;  // satiety share at or below which the quest is offered
constexpr float GOAL_ABOVE = 0.5f;  // the goal lies this share of the maximum above the start
constexpr int32_t REWARD_EATEN = 60;
constexpr int32_t REWARD_CHECKED = 100;
constexpr double CHECK_SECONDS = 1.0;

float Share(int32_t value, int32_t max) {
    return max != 0 ? static_cast<float>(value) / static_cast<float>(max) : 0.0f;
}

}  // namespace

void Hungry::Reflect(Reflector& r) {
    QuestKind::Reflect(r);
    r.Field("questHungryVal", questHungryVal);
    r.Field("hungrySatisfies", hungrySatisfies);
}

bool Hungry::IsSatisfies() {
    const PlayerManager* pm = QuestGates::Player();
    return QuestGates::Home() && Share(pm->curHungry, pm->maxHungry) <= OFFERED_AT;
}

void Hungry::Init() {
    const PlayerManager& pm = *QuestGates::Player();
    // At 20 of 100 the share is 0.2, so the goal share becomes 0.7 and the goal 70. The clamp
    // keeps the goal from passing the maximum.
    questHungryVal = std::clamp(Share(pm.curHungry, pm.maxHungry) + GOAL_ABOVE, GOAL_ABOVE, 1.0f);
    Begin(pm.curHungry, static_cast<int32_t>(questHungryVal * static_cast<float>(pm.maxHungry)));
    StartRoutine(CheckHunger());
}

bool Hungry::Fed() {
    const PlayerManager* pm = QuestGates::Player();
    if (!pm)
        return false;
    curQuestProgress = pm->curHungry;
    // Completion uses the goal stored in whole points, while the percentage below is taken from
    // the goal share and the current maximum: 35 against 70 shows 50.
    if (curQuestProgress >= neededQuestProgress)
        return true;
    const float goal = questHungryVal * static_cast<float>(pm->maxHungry);
    const float percent = goal != 0.0f ? static_cast<float>(pm->curHungry) / goal * 100.0f : 0.0f;
    ShowPercent(std::clamp(static_cast<int32_t>(percent), 0, 100));
    return false;
}

Routine Hungry::CheckHunger() {
    // The first check runs before any wait, so the percentage appears as soon as the routine
    // starts.
    while (!Fed())
        co_await WaitSeconds(CHECK_SECONDS);
    Complete(REWARD_CHECKED);
}

void Hungry::EventAction(QuestEvent e, int32_t, int32_t value2) {
    if (e != QuestEvent::FOOD_EATED)
        return;
    // This total is only a tally; Fed decides from the player's satiety.
    hungrySatisfies += value2;
    if (Fed())
        Complete(REWARD_EATEN);
}

}  // namespace ho
