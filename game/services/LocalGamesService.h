#pragma once
// The games service's local stand-in: one local player, signed in unless the game runs
// offline or the store cannot be read, whose achievements and leaderboard scores live in
// a file in the data folder (GamesStore). Nothing leaves the machine.
//
// Its screens are windows of the game's canvas, reached through the window manager: the
// achievements and the leaderboards windows, and the short note over the HUD that an
// achievement has been unlocked, which comes like the service's answers, on a later frame.
#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "game/services/GamesStore.h"
#include "game/services/IGamesService.h"

namespace ho {

struct LocalGamesServiceDefinition {
    using Clock = std::function<std::chrono::system_clock::time_point()>;

    std::filesystem::path file;  // the store, in the data folder
    bool offline = false;        // every sign-in fails, as without a network (--offline)
    Clock clock{};               // the time of unlocks and scores; unset: the system's
};

class LocalGamesService final : public IGamesService {
public:
    explicit LocalGamesService(LocalGamesServiceDefinition def);

    void Authenticate(Done done) override;
    void LoadAchievements(AchievementsLoaded done) override;
    void ReportProgress(const std::string& achievementId, double percent, Done done) override;
    void IncrementAchievement(const std::string& achievementId, int steps, Done done) override;
    void ReportScore(const std::string& leaderboardId, int64_t score, Done done) override;
    void ShowAchievementsUI() override;
    void ShowLeaderboardUI() override;
    void RunCallbacks() override;

    bool signedIn() const { return signedIn_; }
    const GamesStore& store() const { return store_; }

    // A time as the store writes it: UTC, "2025-03-14T09:26:53Z".
    static std::string FormatTime(std::chrono::system_clock::time_point time);

private:
    // Holds an answer for a later RunCallbacks.
    void Answer(std::function<void()> answer);
    void Answer(const Done& done, bool success);
    // After a change: written, or the change counts as failed.
    bool Keep(bool changed);
    // A change of `achievementId` that may unlock it: kept, answered, and an unlock shown.
    void Change(const std::string& achievementId, bool changed, bool wasCompleted, const Done& done);
    std::string Now() const;

    GamesStore store_;
    bool offline_;
    LocalGamesServiceDefinition::Clock clock_;
    bool signedIn_ = false;
    std::vector<std::function<void()>> arriving_;  // asked since the last RunCallbacks
    std::vector<std::function<void()>> ready_;     // delivered by the next one
};

}  // namespace ho
