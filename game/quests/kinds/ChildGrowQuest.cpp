/*
 * Two independent paths end this quest: EventAction counts CHILD_GROW_ACTION events up to the
 * goal, and a routine polls the child's stage and completes the quest once that is neither 1 nor
 * 2. Both pay the same reward.
 */
#include "game/quests/kinds/ChildGrowQuest.h"

#include <optional>

#include "game/player/PlayerManager.h"
#include "game/quests/QuestGates.h"

namespace ho {
namespace {

constexpr int32_t GOAL = 2;
constexpr int32_t REWARD = 100;
constexpr double CHECK_SECONDS = 0.3;

// An empty stage equals neither number, so having no child counts as not growing.
bool Growing(std::optional<int32_t> stage) {
    return stage == 1 || stage == 2;
}

}  // namespace

bool ChildGrowQuest::IsSatisfies() {
    const PlayerManager* pm = QuestGates::Player();
    return QuestGates::Home() && pm->haveWife && QuestGates::Summer() && Growing(QuestGates::ChildStage());
}

void ChildGrowQuest::Init() {
    Begin(0, GOAL);
    helpImageId = QuestGates::ChildStage() == 1 ? CHILD_II : CHILD_III;
    ShowName();
    StartRoutine(FollowStage());
}

Routine ChildGrowQuest::FollowStage() {
    for (std::optional<int32_t> stage = QuestGates::ChildStage(); Growing(stage);
         stage = QuestGates::ChildStage()) {
        // Comparing with the current image refreshes the title once, on the move from stage 1 to
        // 2, instead of on every poll.
        if (stage == 2 && helpImageId != CHILD_III) {
            helpImageId = CHILD_III;
            ShowName();
        }
        co_await WaitSeconds(CHECK_SECONDS);
    }
    Complete(REWARD);
}

void ChildGrowQuest::EventAction(QuestEvent e, int32_t, int32_t) {
    if (e != QuestEvent::CHILD_GROW_ACTION)
        return;
    curQuestProgress += 1;
    if (curQuestProgress >= neededQuestProgress) {
        Complete(REWARD);
        return;
    }
    ShowProgress();
    ShowName();
}

}  // namespace ho
