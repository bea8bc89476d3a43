#pragma once
// The games service's local stand-in: one local player, signed in unless the game runs
// offline or the store cannot be read, whose achievements and leaderboard scores live in
// a file in the data folder (GamesStore). Nothing leaves the machine.
#include <filesystem>
#include <functional>
#include <vector>

#include "game/services/GamesStore.h"
#include "game/services/IGamesService.h"

namespace ho {

struct LocalGamesServiceDefinition {
    std::filesystem::path file;  // the store, in the data folder
    bool offline = false;        // every sign-in fails, as without a network (--offline)
};

class LocalGamesService final : public IGamesService {
public:
    explicit LocalGamesService(LocalGamesServiceDefinition def);

    void Authenticate(Done done) override;
    void LoadAchievements(AchievementsLoaded done) override;
    void ReportProgress(const std::string& achievementId, double percent, Done done) override;
    void IncrementAchievement(const std::string& achievementId, int steps, Done done) override;
    void ReportScore(const std::string& leaderboardId, int64_t score, Done done) override;
    void RunCallbacks() override;

    bool signedIn() const { return signedIn_; }
    const GamesStore& store() const { return store_; }

private:
    // Holds an answer for a later RunCallbacks.
    void Answer(std::function<void()> answer);
    void Answer(const Done& done, bool success);
    // After a change: written, or the change counts as failed.
    bool Keep(bool changed);

    GamesStore store_;
    bool offline_;
    bool signedIn_ = false;
    std::vector<std::function<void()>> arriving_;  // asked since the last RunCallbacks
    std::vector<std::function<void()>> ready_;     // delivered by the next one
};

}  // namespace ho
