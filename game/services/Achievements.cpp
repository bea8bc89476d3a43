/*
 * Turns game events into unlocks, steps and skins on the signed-in games service. Init requests
 * the service's achievement list and its callback fills a local table; until that arrives, Unlock
 * and GrantSkin do nothing, while Increment needs only the sign-in. Events enter through
 * EventAction, which runs the rule for the event and then AllAchievements. Unlock marks the local
 * entry as well as reporting it, so checks later in the same event already see it. Glides are the
 * one rule that spans time, sharing flags between FlyStart, FlyEnd, Update and a timer routine.
 */
#include "game/services/Achievements.h"

#include <algorithm>
#include <vector>

#include "engine/core/Reflect.h"
#include "game/animals/AIid.h"
#include "game/core/Managers.h"
#include "game/player/PlayerManager.h"
#include "game/services/GPGSIds.h"
#include "game/services/GPScript.h"
#include "game/services/GamesService.h"
#include "game/ui/WindowGame.h"
#include "game/ui/WindowManager.h"
#include "game/world/House.h"
#include "game/world/ItemManager.h"

namespace ho {
namespace {

using Ids = GPGSIds;

constexpr float FLY_TIMER_STEP = 0.2f;  // seconds, and what each step adds
constexpr int ALL_GOLD_CORNS = 30;
constexpr int DIGS_FOR_SNOWTHROWER = 20;

bool HudOpen() {
    const WindowGame* hud = WindowManager::Hud();
    return hud && hud->IsOpen();
}

// Gives null when the value holds another type, which the rules below treat as an event sent
// without a value.
template <class T>
const T* As(const AchievementValue& value) {
    return std::get_if<T>(&value);
}

}  // namespace

void Achievements::Reflect(Reflector& r) {
    r.Field("achievesLoaded", achievesLoaded);
    r.Field("achieves", achieves);
    r.Field("flyDistStarted", flyDistStarted);
    r.Field("flyStartPos", flyStartPos);
    r.Field("flyEndPos", flyEndPos);
    r.Field("achievement_aceDistance", achievement_aceDistance);
    r.Field("flyTimeStarted", flyTimeStarted);
    r.Field("secondsFly", secondsFly);
    r.Field("achievement_glider_timeToAchieve", achievement_glider_timeToAchieve);
    r.Field("achievement_newbie_Level", achievement_newbie_Level);
    r.Field("achievement_experienced_Level", achievement_experienced_Level);
    r.Field("achievement_oldtimer_Level", achievement_oldtimer_Level);
    r.Field("achievement_squaddie_Kills", achievement_squaddie_Kills);
    r.Field("achievement_soldier_Kills", achievement_soldier_Kills);
    r.Field("achievement_veteran_Kills", achievement_veteran_Kills);
    r.Field("achievement_gatherer_FoodPieces", achievement_gatherer_FoodPieces);
    r.Field("achievement_gourmet_FoodPieces", achievement_gourmet_FoodPieces);
    r.Field("achievement_guttler_FoodPieces", achievement_guttler_FoodPieces);
    r.Method("Init", this, &Achievements::Init);
}

// Only the timing ends here: the start position stays held, so a glide interrupted by a window can
// still earn the distance achievement when it lands.
void Achievements::Update() {
    if (flyTimeStarted && !HudOpen())
        flyTimeStarted = false;
}

// ---- the table ------------------------------------------------------------------------

void Achievements::Init() {
    PlayerManager* pm = Managers::playerManager.get();
    GPScript* gp = pm ? pm->gpScript.get() : nullptr;
    IGamesService* service = GamesService::Current();
    if (gp && gp->authenticated && service) {
        // The answer may come after this component is gone, so the callback holds a handle and
        // tests it before touching the table.
        Handle<Achievements> self = this;
        service->LoadAchievements([self](bool success, std::vector<ServiceAchievement> list) {
            if (!self || !success)
                return;
            self->achieves.clear();
            for (ServiceAchievement& a : list) {
                // The key is a copy taken before the entry is moved into the map, so the stored
                // achievement keeps its own identifier too.
                std::string id = a.id;
                self->achieves.insert_or_assign(std::move(id), std::move(a));
            }
            self->achievesLoaded = true;
        });
    }
    // Set as soon as the request is sent, not when it is answered; achievesLoaded is what tells
    // that the table is there.
    if (gp)
        gp->authEnd = true;
}

const ServiceAchievement* Achievements::Find(std::string_view id) const {
    if (!achievesLoaded)
        return nullptr;
    auto it = achieves.find(id);
    return it == achieves.end() ? nullptr : &it->second;
}

// ---- rule pieces ----------------------------------------------------------------------

bool Achievements::SignedIn() const {
    // Both halves matter: Unlock and Increment dereference GamesService::Current() on the strength
    // of this check alone.
    return GPScript::IsAuthenticated() && GamesService::Current();
}

void Achievements::Unlock(std::string_view id) {
    if (!SignedIn() || !achievesLoaded)
        return;
    // An identifier missing from the table is still reported to the service, but no entry is added
    // for it.
    if (auto it = achieves.find(id); it != achieves.end()) {
        it->second.percentCompleted = 100.0f;
        it->second.completed = true;
    }
    GamesService::Current()->ReportProgress(std::string(id), 100.0, nullptr);
}

void Achievements::Increment(const char* id) const {
    if (SignedIn())
        GamesService::Current()->IncrementAchievement(id, 1, nullptr);
}

// False also for an unknown identifier or before the table is loaded, so a rule that needs
// completion holds back in those cases.
bool Achievements::Complete(std::string_view id) const {
    const ServiceAchievement* a = Find(id);
    return a && a->percentCompleted >= 100.0f;
}

void Achievements::GrantSkin(const char* skin) const {
    if (SignedIn() && achievesLoaded && Managers::playerManager)
        Managers::playerManager->skinsState[skin] = true;
}

// ---- events ---------------------------------------------------------------------------

void Achievements::Send(AchievementsEvent e, const AchievementValue& value1) {
    const PlayerManager* pm = Managers::playerManager.get();
    if (pm && pm->achieveScript)
        pm->achieveScript->EventAction(e, value1);
}

void Achievements::EventAction(AchievementsEvent e, const AchievementValue& value1, const AchievementValue&) {
    const PlayerManager* pm = Managers::playerManager.get();
    const ItemManager* items = Managers::itemManager.get();
    switch (e) {
        case AchievementsEvent::FLY_START:
            FlyStart(As<Vector3>(value1));
            break;
        case AchievementsEvent::FLY_END:
            FlyEnd(As<Vector3>(value1));
            break;
        case AchievementsEvent::GOLD_CORN:
            if (pm && pm->curGoldCorns >= ALL_GOLD_CORNS) {
                GrantSkin("skin_gold");
                Unlock(Ids::achievement_gold_rush);
            }
            break;
        case AchievementsEvent::FAMILY_CREATED:
            Unlock(Ids::achievement_family);
            break;
        case AchievementsEvent::ENEMY_DEFEAT:
            // A wolf earns its own achievement and still counts as a kill below; a value that is
            // not an int only counts as a kill.
            if (const int* aiId = As<int>(value1); aiId && *aiId == static_cast<int>(AIid::WOLF)) {
                GrantSkin("skin_terminator");
                Unlock(Ids::achievement_cyborg);
            }
            // One kill advances all three counters by a step; the kill thresholds in the header
            // are not consulted here.
            for (const char* id :
                 {Ids::achievement_squaddie, Ids::achievement_soldier, Ids::achievement_veteran})
                Increment(id);
            break;
        case AchievementsEvent::HOUSE_VISITED:
            HouseVisited();
            break;
        case AchievementsEvent::LEVEL_UP:
            LevelUp();
            break;
        case AchievementsEvent::FOOD_EATED:
            for (const char* id :
                 {Ids::achievement_gatherer, Ids::achievement_gourmet, Ids::achievement_guttler})
                Increment(id);
            break;
        case AchievementsEvent::REGION_EXPLORED:
            RegionExplored(As<std::string>(value1));
            break;
        case AchievementsEvent::ICE_CORN:
            if (items && items->curIceCorns >= items->maxIceCorns) {
                GrantSkin("skin_ice");
                Unlock(Ids::achievement_ice_rush);
            }
            break;
        case AchievementsEvent::DIGGED:
            if (items && items->curDigged >= DIGS_FOR_SNOWTHROWER)
                Unlock(Ids::achievement_snowthrower);
            break;
        case AchievementsEvent::CHILD_GROW:
            Unlock(Ids::achievement_grow_baby);
            break;
        case AchievementsEvent::WINTER_PASSED:
            Unlock(Ids::achievement_siberian_squirrel);
            break;
    }
    // Must follow the switch, because the unlock just made may be the last one that was missing.
    AllAchievements();
}

// Distance and time are tracked separately: with the HUD closed the start position is still
// recorded, but no timer starts.
void Achievements::FlyStart(const Vector3* at) {
    if (at) {
        flyStartPos = *at;
        flyDistStarted = true;
    }
    if (!HudOpen())
        return;
    // A timer left from an earlier glide would see flyTimeStarted set again and add its own steps
    // to secondsFly, making the time run double.
    StopRoutine(flyTimer_);
    // Has to be true before the timer's loop first tests it, or the routine would end without
    // counting.
    flyTimeStarted = true;
    secondsFly = 0.0f;
    flyTimer_ = StartRoutine(FlyTimer());
}

void Achievements::FlyEnd(const Vector3* at) {
    if (flyDistStarted && at) {
        flyDistStarted = false;
        flyEndPos = *at;
        // The straight line between the two points counts, height included: from (0, 0, 0) to (3,
        // 0, 4) is 5, which just reaches the default distance.
        if (glm::distance(flyStartPos, flyEndPos) >= achievement_aceDistance)
            Unlock(Ids::achievement_ace);
    }
    flyTimeStarted = false;  // the timer ends at its next step
}

// Each step adds its 0.2 s as it begins, in single precision: 90 steps come to 17.999996,
// so a glide earns the glider only if it is still going when the 91st begins.
Routine Achievements::FlyTimer() {
    while (flyTimeStarted && HudOpen()) {
        secondsFly += FLY_TIMER_STEP;
        co_await WaitSeconds(FLY_TIMER_STEP);
    }
    // Reached whether the loop ended by a landing or by the HUD closing, so the time gathered up
    // to then counts in both cases.
    if (secondsFly >= achievement_glider_timeToAchieve)
        Unlock(Ids::achievement_glider);
}

// Walks the hollows in list order: each one visited gives the first achievement, and the
// walk stops at the first one not visited, so only the first hollow of the list decides
// it; all of them visited give the second.
void Achievements::HouseVisited() {
    const PlayerManager* pm = Managers::playerManager.get();
    if (!pm)
        return;
    std::vector<const House*> hollows;
    // Empty handles are dropped first, so the front of this list is the first hollow that still
    // exists.
    for (const Handle<House>& h : pm->houses)
        if (h)
            hollows.push_back(h.get());
    if (hollows.empty() || !hollows.front()->playerVisited)
        return;
    Unlock(Ids::achievement_home_sweet_home);
    if (std::all_of(hollows.begin(), hollows.end(), [](const House* h) { return h->playerVisited; }))
        Unlock(Ids::achievement_homes_sweet_homes);
}

void Achievements::LevelUp() {
    const PlayerManager* pm = Managers::playerManager.get();
    if (!pm)
        return;
    // Thresholds are tested independently, so one call can unlock several: with the defaults,
    // level 20 gives both newbie and experienced. Since the test is "at least", a threshold that
    // was jumped over is caught at the next level-up.
    const std::pair<int, const char*> thresholds[] = {
        {achievement_newbie_Level, Ids::achievement_newbie},
        {achievement_experienced_Level, Ids::achievement_experienced},
        {achievement_oldtimer_Level, Ids::achievement_oldtimer},
    };
    for (const auto& [level, id] : thresholds)
        if (pm->level >= level)
            Unlock(id);
}

void Achievements::RegionExplored(const std::string* id) {
    // Comes before the loop so that the region just explored already reads as complete there.
    // Without an identifier the event still checks whether the whole set is done.
    if (id && !id->empty())
        Unlock(*id);
    for (const char* region : Ids::explorerRegions)
        if (!Complete(region))
            return;
    Unlock(Ids::achievement_explorer);
}

// Incremental achievements count only as the table loaded at sign-in shows them: the
// steps added since do not change the table.
void Achievements::AllAchievements() {
    // An empty table has to be turned away here: the loop below would find nothing incomplete in
    // it and the final achievement would be unlocked.
    if (!SignedIn() || !achievesLoaded || achieves.empty())
        return;
    // The final achievement is left out of the test, since otherwise it would wait for itself. Any
    // other entry below 100, say an incremental one loaded at 60, blocks it.
    for (const auto& [id, achievement] : achieves)
        if (id != Ids::achievement_owner_of_the_forest && achievement.percentCompleted < 100.0f)
            return;
    Unlock(Ids::achievement_owner_of_the_forest);
}

}  // namespace ho
