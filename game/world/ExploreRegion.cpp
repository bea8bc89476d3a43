/*
 * Decides after the scene starts whether a region is still open to exploring, then turns the
 * squirrel's first contact into an achievement event and a quest event. The routine and the
 * trigger read the same achievement table through the player manager, and either one may destroy
 * the object, which ends the region.
 */
#include "game/world/ExploreRegion.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "game/core/Managers.h"
#include "game/player/PlayerManager.h"
#include "game/quests/QuestSpawner.h"
#include "game/services/Achievements.h"
#include "game/services/GPScript.h"
#include "game/world/PlayerBody.h"

namespace ho {
namespace {

Achievements* AchievementTable() {
    PlayerManager* pm = Managers::playerManager.get();
    return pm ? pm->achieveScript.get() : nullptr;
}

}  // namespace

void ExploreRegion::Reflect(Reflector& r) {
    r.Field("achieveId", achieveId);
}

void ExploreRegion::Start() {
    StartRoutine(WaitAchieveLoad());
}

Routine ExploreRegion::WaitAchieveLoad() {
    if (!GPScript::IsAuthenticated()) {
        GameObject::Destroy(&gameObject());
        co_return;
    }
    // The sign-in counts as finished once it was asked for and, when it succeeded, the
    // table has come: a region already explored must not be there to explore again.
    auto signInFinished = [] {
        const PlayerManager* pm = Managers::playerManager.get();
        const GPScript* gp = pm ? pm->gpScript.get() : nullptr;
        const Achievements* table = pm ? pm->achieveScript.get() : nullptr;
        // With authEnd true and authenticated false the wait ends at once; with both true it lasts
        // until achievesLoaded, unless there is no table to wait for.
        return !gp || (gp->authEnd && (!gp->authenticated || !table || table->achievesLoaded));
    };
    while (!signInFinished())
        co_await NextFrame();
    const Achievements* table = AchievementTable();
    const ServiceAchievement* achievement = table ? table->Find(achieveId) : nullptr;
    if (achievement && achievement->completed)
        GameObject::Destroy(&gameObject());
}

void ExploreRegion::OnTriggerEnter(Collider& other) {
    const Achievements* table = AchievementTable();
    // A contact before the table has loaded is ignored, because the region may still prove to be
    // explored already and would then be reported again.
    if (!PlayerBody::Is(other) || !GPScript::IsAuthenticated() || !table || !table->achievesLoaded)
        return;
    Achievements::Send(AchievementsEvent::REGION_EXPLORED, achieveId);
    QuestSpawner::Send(QuestEvent::TERRITORY_EXPLORED);
    GameObject::Destroy(&gameObject());
}

}  // namespace ho
