/*
 * Mirrors the current hollow's nest instead of keeping a count of its own. Each branch dropped or
 * hollow entered reads the nest's numbers again, so moving to another hollow switches both
 * progress and goal to that nest.
 */
#include "game/quests/kinds/CraftNest.h"

#include "game/quests/QuestGates.h"
#include "game/world/House.h"
#include "game/world/ItemScript.h"

namespace ho {
namespace {

constexpr int32_t REWARD_BUILT = 60;    // the last branch finished the nest
constexpr int32_t REWARD_ENTERED = 20;  // a hollow with a nest was entered

}  // namespace

bool CraftNest::IsSatisfies() {
    const House* house = QuestGates::CurrentHouse();
    return house && !house->haveNest;
}

void CraftNest::Init() {
    const House* house = QuestGates::CurrentHouse();
    Begin(house ? house->curNest : 0, house ? house->completeNest : 0);
}

// Without a current hollow the last numbers stay as they are.
void CraftNest::ReadNest() {
    if (const House* house = QuestGates::CurrentHouse()) {
        curQuestProgress = house->curNest;
        neededQuestProgress = house->completeNest;
    }
}

void CraftNest::EventAction(QuestEvent e, int32_t value1, int32_t) {
    const House* house = QuestGates::CurrentHouse();
    if (e == QuestEvent::DROP_IN_HOUSE && value1 == static_cast<int32_t>(ItemScript::ItemResource::BRANCH)) {
        ReadNest();
        // The nest's own flag decides completion, not a comparison of progress with the goal.
        if (house && house->haveNest)
            Complete(REWARD_BUILT);
        else
            ShowProgress();
    } else if (e == QuestEvent::HOUSE_ENTER) {
        // Tested before reading the numbers, so a finished nest ends the quest at the lower reward
        // without a progress update.
        if (house && house->haveNest) {
            CompleteAtGoal(REWARD_ENTERED);
            return;
        }
        ReadNest();
        ShowProgress();
    }
}

}  // namespace ho
