/*
 * Offers the stocking quest and follows it from the current house's own food counts. Init and
 * EventAction both copy those counts instead of adding up drops, so progress also reflects food
 * that left the house.
 */
#include "game/quests/kinds/WinterPrepareQuest.h"

#include <optional>

#include "game/quests/QuestGates.h"
#include "game/world/House.h"

namespace ho {
namespace {

constexpr float LAST_FIFTH = 0.8f;  // share of the summer after which winter is near
constexpr int32_t LAST_GOOD_FOOD = 9;
constexpr int32_t REWARD = 100;

}  // namespace

bool WinterPrepareQuest::IsSatisfies() {
    const House* house = QuestGates::CurrentHouse();
    const std::optional<float> played = QuestGates::SeasonPlayed();
    // The half is strict: with maxFood 20, curFood 9 qualifies and 10 does not.
    return QuestGates::Home() && played && *played >= LAST_FIFTH && QuestGates::Summer() && house &&
           house->curFood < house->maxFood / 2;
}

void WinterPrepareQuest::Init() {
    const House* house = QuestGates::CurrentHouse();
    Begin(house ? house->curFood : 0, house ? house->maxFood : 0);
}

void WinterPrepareQuest::EventAction(QuestEvent e, int32_t value1, int32_t) {
    const House* house = QuestGates::CurrentHouse();
    // A drop whose value1 is above 9 leaves the shown progress unchanged.
    if (e != QuestEvent::DROP_IN_HOUSE || value1 > LAST_GOOD_FOOD || !house)
        return;
    if (house->curFood >= house->maxFood) {
        CompleteAtGoal(REWARD);
        return;
    }
    curQuestProgress = house->curFood;
    // The goal is copied again too, in case maxFood differs from its value at Init.
    neededQuestProgress = house->maxFood;
    ShowProgress();
}

}  // namespace ho
