/*
 * Serves sign-in, achievements and scores from a local store, and holds every result back instead
 * of calling the asker inside the request. A request works on the store at once and queues its
 * answer; RunCallbacks has to be called repeatedly for answers to arrive. Authenticate opens the
 * store and sets the signed-in flag, without which the other requests fail and the screens stay
 * shut. A change is saved before its answer is queued, so the answer can report a failed save.
 */
#include "game/services/LocalGamesService.h"

#include <ctime>

#include "engine/core/Log.h"
#include "game/core/Managers.h"
#include "game/ui/AchievementToast.h"
#include "game/ui/WindowAchievements.h"
#include "game/ui/WindowLeaderboards.h"
#include "game/ui/WindowManager.h"

namespace ho {

LocalGamesService::LocalGamesService(LocalGamesServiceDefinition def)
    : store_(std::move(def.file)), offline_(def.offline), clock_(std::move(def.clock)) {
    if (!clock_)
        clock_ = [] { return std::chrono::system_clock::now(); };
}

// gmtime_r splits the time in UTC, so the machine's time zone has no effect and the literal Z
// holds. A four-digit year gives 20 characters, well within the buffer.
std::string LocalGamesService::FormatTime(std::chrono::system_clock::time_point time) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(time);
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
    return text;
}

std::string LocalGamesService::Now() const {
    return FormatTime(clock_());
}

void LocalGamesService::Answer(std::function<void()> answer) {
    arriving_.push_back(std::move(answer));
}

void LocalGamesService::Answer(const Done& done, bool success) {
    if (done)
        Answer([done, success] { done(success); });
}

// An answer takes two calls to come out: the first after the request moves it from arriving_ to
// ready_, the second runs it. Both queues are settled before the loop, so an answer that asks
// again appends to arriving_ and not to the vector being walked.
void LocalGamesService::RunCallbacks() {
    std::vector<std::function<void()>> due = std::move(ready_);
    ready_ = std::move(arriving_);
    arriving_.clear();
    // An answer may ask again: that request's answer waits for the calls after this one.
    for (const auto& answer : due)
        answer();
}

void LocalGamesService::Authenticate(Done done) {
    if (offline_) {
        Log::Info("Games service: offline, the player is not signed in");
        signedIn_ = false;
    } else {
        signedIn_ = store_.Open();
        if (signedIn_)
            Log::Info("Games service: the local player is signed in ({})", store_.file().string());
    }
    Answer(done, signedIn_);
}

void LocalGamesService::LoadAchievements(AchievementsLoaded done) {
    if (!done)
        return;
    if (!signedIn_) {
        Answer([done] { done(false, {}); });
        return;
    }
    Answer([done, list = store_.Achievements()] { done(true, list); });
}

// No change counts as success without writing the file; a change succeeds only if the save does.
bool LocalGamesService::Keep(bool changed) {
    return !changed || store_.Save();
}

// The note of an unlock comes after the answer to the request that unlocked it.
void LocalGamesService::Change(const std::string& achievementId, bool changed, bool wasCompleted,
                               const Done& done) {
    Answer(done, Keep(changed));
    // Only the step from not completed to completed brings a note, so further reports on a
    // finished achievement stay quiet.
    if (wasCompleted || !store_.Completed(achievementId))
        return;
    Answer([achievementId] {
        // Looked up on delivery, since the windows may have changed after the unlock was queued.
        const WindowManager* wm = Managers::windowManager.get();
        const AchievementDefinition* def = GamesCatalog::FindAchievement(achievementId);
        if (wm && wm->achievementToast && def)
            wm->achievementToast->Show(*def);
    });
}

void LocalGamesService::ReportProgress(const std::string& achievementId, double percent, Done done) {
    if (!signedIn_ || !GamesCatalog::FindAchievement(achievementId)) {
        if (signedIn_)
            Log::Warn("Games service: no achievement \"{}\"", achievementId);
        Answer(done, false);
        return;
    }
    // Read before the store is touched: afterwards a fresh unlock would look the same as an old
    // one.
    const bool wasCompleted = store_.Completed(achievementId);
    Change(achievementId, store_.RaiseProgress(achievementId, percent, Now()), wasCompleted, done);
}

void LocalGamesService::IncrementAchievement(const std::string& achievementId, int steps, Done done) {
    const AchievementDefinition* def = GamesCatalog::FindAchievement(achievementId);
    if (!signedIn_ || !def || !def->incremental() || steps <= 0) {
        if (signedIn_)
            Log::Warn("Games service: achievement \"{}\" cannot take {} steps", achievementId, steps);
        Answer(done, false);
        return;
    }
    const bool wasCompleted = store_.Completed(achievementId);
    Change(achievementId, store_.AddSteps(achievementId, steps, Now()), wasCompleted, done);
}

void LocalGamesService::ReportScore(const std::string& leaderboardId, int64_t score, Done done) {
    if (!signedIn_ || !GamesCatalog::FindLeaderboard(leaderboardId)) {
        if (signedIn_)
            Log::Warn("Games service: no leaderboard \"{}\"", leaderboardId);
        Answer(done, false);
        return;
    }
    Answer(done, Keep(store_.ReportScore(leaderboardId, score, Now())));
}

// A screen is no answer: it shows at once, over the main menu when that is open.
void LocalGamesService::ShowAchievementsUI() {
    const WindowManager* wm = Managers::windowManager.get();
    if (signedIn_ && wm && wm->windowAchievements)
        wm->windowAchievements->Show(store_.AchievementStates());
}

void LocalGamesService::ShowLeaderboardUI() {
    const WindowManager* wm = Managers::windowManager.get();
    if (signedIn_ && wm && wm->windowLeaderboards)
        wm->windowLeaderboards->Show(store_.LeaderboardStates());
}

}  // namespace ho
