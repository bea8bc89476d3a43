/*
 * Shows the player which step towards a child is left, while the HAVE_CHILD event alone finishes
 * the quest. A routine recomputes progress and goal from the hollow's food at each poll, so both
 * can go up or down as the store changes.
 */
#include "game/quests/kinds/ChildQuest.h"

#include "game/player/PlayerManager.h"
#include "game/quests/QuestGates.h"
#include "game/world/House.h"

namespace ho {
namespace {

constexpr int32_t REWARD = 200;
constexpr double CHECK_SECONDS = 0.3;

// Whether the current hollow holds the share of its capacity that a child costs.
bool EnoughFood(const PlayerManager& pm, const House& house) {
    // A hollow without capacity counts as empty, which also avoids dividing by zero.
    const float ratio =
        house.maxFood != 0 ? static_cast<float>(house.curFood) / static_cast<float>(house.maxFood) : 0.0f;
    return ratio >= pm.foodForChild;
}

}  // namespace

bool ChildQuest::IsSatisfies() {
    const PlayerManager* pm = QuestGates::Player();
    return QuestGates::Home() && pm->haveWife && QuestGates::ChildStage() == 0 && QuestGates::NotWinter();
}

void ChildQuest::Init() {
    Begin(0, 1);
    // The first display takes numbers from whichever hollow is current; later polls take food
    // numbers from the family hollow only, and elsewhere repeat the last ones.
    ShowWhatIsLeft(true);
    StartRoutine(CheckFood());
}

void ChildQuest::ShowWhatIsLeft(bool anyHollow) {
    const PlayerManager* pm = QuestGates::Player();
    const House* house = QuestGates::CurrentHouse();
    if (!pm || !house)
        return;
    if (EnoughFood(*pm, *house)) {
        curQuestProgress = 0;
        neededQuestProgress = 1;
    } else if (anyHollow || house->houseId == pm->familyHouseId) {
        curQuestProgress = house->curFood;
        // With foodForChild 0.5 and maxFood 20 the goal is 10 + 1 = 11: 9 stored shows 9 of 11,
        // and 10 stored switches to 0 of 1 above.
        neededQuestProgress = static_cast<int32_t>(pm->foodForChild * static_cast<float>(house->maxFood)) + 1;
    }
    ShowProgress();
}

// Never completes the quest: the child's creation does.
Routine ChildQuest::CheckFood() {
    for (;;) {
        ShowWhatIsLeft(false);
        co_await WaitSeconds(CHECK_SECONDS);
    }
}

void ChildQuest::EventAction(QuestEvent e, int32_t, int32_t) {
    if (e == QuestEvent::HAVE_CHILD)
        CompleteAtGoal(REWARD);
}

}  // namespace ho
