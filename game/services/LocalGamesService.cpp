#include "game/services/LocalGamesService.h"

#include "engine/core/Log.h"

namespace ho {

LocalGamesService::LocalGamesService(LocalGamesServiceDefinition def)
    : store_(std::move(def.file)), offline_(def.offline) {}

void LocalGamesService::Answer(std::function<void()> answer) {
    arriving_.push_back(std::move(answer));
}

void LocalGamesService::Answer(const Done& done, bool success) {
    if (done)
        Answer([done, success] { done(success); });
}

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

bool LocalGamesService::Keep(bool changed) {
    return !changed || store_.Save();
}

void LocalGamesService::ReportProgress(const std::string& achievementId, double percent, Done done) {
    if (!signedIn_ || !GamesCatalog::FindAchievement(achievementId)) {
        if (signedIn_)
            Log::Warn("Games service: no achievement \"{}\"", achievementId);
        Answer(done, false);
        return;
    }
    Answer(done, Keep(store_.RaiseProgress(achievementId, percent)));
}

void LocalGamesService::IncrementAchievement(const std::string& achievementId, int steps, Done done) {
    const AchievementDefinition* def = GamesCatalog::FindAchievement(achievementId);
    if (!signedIn_ || !def || !def->incremental() || steps <= 0) {
        if (signedIn_)
            Log::Warn("Games service: achievement \"{}\" cannot take {} steps", achievementId, steps);
        Answer(done, false);
        return;
    }
    Answer(done, Keep(store_.AddSteps(achievementId, steps)));
}

void LocalGamesService::ReportScore(const std::string& leaderboardId, int64_t score, Done done) {
    if (!signedIn_ || !GamesCatalog::FindLeaderboard(leaderboardId)) {
        if (signedIn_)
            Log::Warn("Games service: no leaderboard \"{}\"", leaderboardId);
        Answer(done, false);
        return;
    }
    Answer(done, Keep(store_.ReportScore(leaderboardId, score)));
}

}  // namespace ho
