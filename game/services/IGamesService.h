#pragma once
// The games service as the game uses it: signing the player in, the player's achievements
// and the leaderboards, and the service's own screens of them. A platform's service would
// implement this; LocalGamesService is the stand-in that keeps everything in a file in the
// data folder and shows its screens as windows of the game's canvas.
//
// Every answer comes through a callback on the main thread, never inside the call that
// asked: the service holds it until RunCallbacks, which the game calls once a frame, so
// an answer arrives on a later frame, as a remote service's would.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Reflect.h"

namespace ho {

// One of the player's achievements as the service reports it.
struct ServiceAchievement {
    std::string id;
    float percentCompleted = 0.0f;  // 0..100
    bool completed = false;

    void Reflect(Reflector& r) {
        r.Field("id", id);
        r.Field("percentCompleted", percentCompleted);
        r.Field("completed", completed);
    }
};

class IGamesService {
public:
    using Done = std::function<void(bool success)>;
    using AchievementsLoaded =
        std::function<void(bool success, std::vector<ServiceAchievement> achievements)>;

    virtual ~IGamesService() = default;

    // Signs the local player in; `done` tells whether that worked.
    virtual void Authenticate(Done done) = 0;
    // The signed-in player's achievements, every one the service knows.
    virtual void LoadAchievements(AchievementsLoaded done) = 0;
    // Raises an achievement to `percent` (0..100; 100 unlocks it). Progress never goes back.
    virtual void ReportProgress(const std::string& achievementId, double percent, Done done) = 0;
    // Adds `steps` to an incremental achievement; it completes at its last step.
    virtual void IncrementAchievement(const std::string& achievementId, int steps, Done done) = 0;
    // Reports a score to a leaderboard, which keeps the player's best.
    virtual void ReportScore(const std::string& leaderboardId, int64_t score, Done done) = 0;
    // The service's screens: every achievement with its state; the leaderboards with the
    // player's scores. Nothing for a player who is not signed in.
    virtual void ShowAchievementsUI() = 0;
    virtual void ShowLeaderboardUI() = 0;

    // Delivers the answers that have arrived: those of requests made before the previous
    // call. Called once a frame on the main thread.
    virtual void RunCallbacks() = 0;
};

}  // namespace ho
