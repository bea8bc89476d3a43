/*
 * Most calls are noted in a public counter or list first and then handed to the wrapped service
 * with their callback moved along, so a note stands whatever the service answers. A test reads the
 * notes directly and the state they led to through local().
 */
#pragma once
// A games service that counts what the game asks of it and passes everything on to a local
// service of the test's own.
#include <memory>
#include <string>
#include <vector>

#include "game/services/LocalGamesService.h"

namespace ho::test {

class RecordingGamesService final : public IGamesService {
public:
    explicit RecordingGamesService(LocalGamesServiceDefinition def) : local_(std::move(def)) {}

    int signIns = 0;
    std::vector<std::string> reports;  // achievements and leaderboards reported or advanced
    int achievementScreens = 0;
    int leaderboardScreens = 0;

    void Authenticate(Done done) override {
        ++signIns;
        local_.Authenticate(std::move(done));
    }
    void LoadAchievements(AchievementsLoaded done) override { local_.LoadAchievements(std::move(done)); }
    void ReportProgress(const std::string& id, double percent, Done done) override {
        // Only the id is kept, not the amount; the same id sent twice stands twice, in the order
        // of the calls.
        reports.push_back(id);
        local_.ReportProgress(id, percent, std::move(done));
    }
    void IncrementAchievement(const std::string& id, int steps, Done done) override {
        reports.push_back(id);
        local_.IncrementAchievement(id, steps, std::move(done));
    }
    void ReportScore(const std::string& id, int64_t score, Done done) override {
        reports.push_back(id);
        local_.ReportScore(id, score, std::move(done));
    }
    void ShowAchievementsUI() override {
        ++achievementScreens;
        local_.ShowAchievementsUI();
    }
    void ShowLeaderboardUI() override {
        ++leaderboardScreens;
        local_.ShowLeaderboardUI();
    }
    // Passed on without a note, like LoadAchievements.
    void RunCallbacks() override { local_.RunCallbacks(); }

    // Const, so a test can look at the stored state but has to change it through the noted calls
    // above.
    const LocalGamesService& local() const { return local_; }

private:
    LocalGamesService local_;
};

}  // namespace ho::test
