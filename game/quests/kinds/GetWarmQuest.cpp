/*
 * Follows the player's warmth by polling, since no event reports it. Init fixes the goal at the
 * maximum of that moment, and the routine rewrites progress until it reaches the goal, then
 * completes the quest.
 */
#include "game/quests/kinds/GetWarmQuest.h"

#include "game/player/PlayerManager.h"
#include "game/quests/QuestGates.h"

namespace ho {
namespace {

constexpr float OFFERED_BELOW = 0.3f;  // warmth share below which the quest is offered
constexpr int32_t REWARD = 100;
constexpr double CHECK_SECONDS = 0.3;

}  // namespace

bool GetWarmQuest::IsSatisfies() {
    const PlayerManager* pm = QuestGates::Player();
    return QuestGates::Home() && QuestGates::Winter() &&
           pm->freezeStats.curFreeze / pm->freezeStats.maxFreeze < OFFERED_BELOW;
}

void GetWarmQuest::Init() {
    const FreezeStats& cold = QuestGates::Player()->freezeStats;
    // Both values lose their fraction: with a maximum of 100, a warmth of 25.7 starts as 25 of
    // 100, and 99.9 still counts as 99 and is not done.
    Begin(static_cast<int32_t>(cold.curFreeze), static_cast<int32_t>(cold.maxFreeze));
    StartRoutine(CheckWarmth());
}

Routine GetWarmQuest::CheckWarmth() {
    for (;;) {
        const PlayerManager* pm = QuestGates::Player();
        // Without a player the watch ends and gives no reward.
        if (!pm)
            co_return;
        curQuestProgress = static_cast<int32_t>(pm->freezeStats.curFreeze);
        if (curQuestProgress >= neededQuestProgress)
            break;
        ShowPercent(static_cast<int32_t>(static_cast<float>(curQuestProgress) /
                                         static_cast<float>(neededQuestProgress) * 100.0f));
        co_await WaitSeconds(CHECK_SECONDS);
    }
    Complete(REWARD);
}

}  // namespace ho
