/*
 * Ties the quest to the hollow that was current at the start and shows its nest's durability as
 * progress. Only branch drops with that same hollow current are looked at; other events leave the
 * quest unchanged.
 */
#include "game/quests/kinds/RepairNestQuest.h"

#include "engine/core/Reflect.h"
#include "game/quests/QuestGates.h"
#include "game/world/House.h"
#include "game/world/ItemScript.h"

namespace ho {
namespace {

constexpr int32_t REPAIRED = 100;  // the durability of a new nest
constexpr int32_t REWARD = 60;

}  // namespace

void RepairNestQuest::Reflect(Reflector& r) {
    QuestKind::Reflect(r);
    r.Field("minDurabilityForQuest", minDurabilityForQuest);
    r.Field("houseId", houseId);
}

bool RepairNestQuest::IsSatisfies() {
    const House* house = QuestGates::CurrentHouse();
    return house && house->haveNest && house->nestDurability < minDurabilityForQuest;
}

void RepairNestQuest::Init() {
    const House* house = QuestGates::CurrentHouse();
    // Stays -1 when there is no current hollow to remember.
    houseId = house ? house->houseId : -1;
    // Progress starts at the wear already there: a nest at 64, below the default limit of 70,
    // begins as 64 of 100.
    Begin(house ? house->nestDurability : 0, REPAIRED);
}

void RepairNestQuest::EventAction(QuestEvent e, int32_t value1, int32_t) {
    const House* house = QuestGates::CurrentHouse();
    if (e != QuestEvent::DROP_IN_HOUSE || value1 != static_cast<int32_t>(ItemScript::ItemResource::BRANCH) ||
        !house || house->houseId != houseId)
        return;
    // Read from the nest, not added up, so one branch may move progress by several points.
    curQuestProgress = house->nestDurability;
    if (curQuestProgress == REPAIRED)
        Complete(REWARD);
    else
        ShowProgress();
}

}  // namespace ho
