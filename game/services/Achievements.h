#pragma once
// The achievement rules. Game code everywhere tells this component what happened
// (EventAction, or Send from anywhere); the rule of that event decides from the event and
// the player's state which achievement to unlock on the games service or to advance by a
// step, and three of them give a skin as well. Nothing happens without sign-in.
//
// It also keeps the player's achievements as the service reported them at sign-in: the
// table the world and the quests read (a region already explored, an achievement still to
// earn). The table is loaded once per successful sign-in and lives for the run; the
// service keeps the achievements themselves, the game never saves them.
#include <map>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "game/services/AchievementsEvent.h"
#include "game/services/IGamesService.h"

namespace ho {

class Achievements final : public Component {
    HO_COMPONENT(Achievements)
public:
    bool achievesLoaded = false;
    std::map<std::string, ServiceAchievement, std::less<>>
        achieves;  // identifier -> achievement; empty until loaded

    // Gliding.
    bool flyDistStarted = false;  // a glide's start position is held
    Vector3 flyStartPos{0.0f};
    Vector3 flyEndPos{0.0f};
    float achievement_aceDistance = 5.0f;
    bool flyTimeStarted = false;  // a glide is being timed
    float secondsFly = 0.0f;      // the timed length of the current glide, in steps of 0.2 s
    float achievement_glider_timeToAchieve = 18.0f;  // seconds

    // Level thresholds.
    int achievement_newbie_Level = 5;
    int achievement_experienced_Level = 20;
    int achievement_oldtimer_Level = 50;
    // Steps of the incremental achievements; the service holds them, the game only adds
    // steps.
    int achievement_squaddie_Kills = 5;
    int achievement_soldier_Kills = 20;
    int achievement_veteran_Kills = 50;
    int achievement_gatherer_FoodPieces = 10;
    int achievement_gourmet_FoodPieces = 100;
    int achievement_guttler_FoodPieces = 300;

    void Reflect(Reflector& r) override;
    // A glide is timed only while the HUD is open: opening a window over it ends the timing.
    void Update() override;

    // Asks the service for the player's achievements when signed in; the table is built
    // anew when they arrive. Either way the sign-in counts as finished (`authEnd`).
    void Init();

    // The loaded table's entry for `id`, or null before the table is loaded or for an
    // identifier it does not hold.
    const ServiceAchievement* Find(std::string_view id) const;

    // Runs the rule of `e`, then the rule that gives the last achievement for all others.
    void EventAction(AchievementsEvent e, const AchievementValue& value1 = {},
                     const AchievementValue& value2 = {});
    // The same through the player manager's achievement script, from anywhere; nothing
    // when there is none.
    static void Send(AchievementsEvent e, const AchievementValue& value1 = {});

private:
    bool SignedIn() const;
    // Sets the table's entry to 100 % and reports it to the service; only signed in with
    // the table loaded.
    void Unlock(std::string_view id);
    // One step more on the service; only signed in.
    void Increment(const char* id) const;
    // Whether the table shows `id` at 100 %.
    bool Complete(std::string_view id) const;
    // A skin an achievement gives, owned from now on; only signed in with the table loaded.
    void GrantSkin(const char* skin) const;

    void FlyStart(const Vector3* at);
    void FlyEnd(const Vector3* at);
    Routine FlyTimer();
    void HouseVisited();
    void LevelUp();
    void RegionExplored(const std::string* id);
    void AllAchievements();

    RoutineHandle flyTimer_;
};

}  // namespace ho
