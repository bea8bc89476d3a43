#pragma once
// What the local games service knows of the player, kept in one JSON file in the data
// folder: every achievement of the catalogue with its progress and when it was unlocked,
// and every leaderboard with the player's best scores and when each was reported, each
// under its names and descriptions so the file reads on its own. Written whole and
// crash-safe after each change. Times are UTC, as "2025-03-14T09:26:53Z".
//
// A damaged file is never written over: it is moved aside as "<file>.<UTC time>.bad"
// (with a counter when that name is taken, so an earlier one is never replaced) and the
// store starts afresh. A file that cannot be read, or a damaged one that cannot be moved
// aside, leaves the store closed.
#include <cstdint>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/services/GamesCatalog.h"
#include "game/services/IGamesService.h"

namespace ho {

// One achievement as the service's screen shows it.
struct AchievementState {
    const AchievementDefinition* definition;
    int steps;  // incremental ones: the steps done
    bool completed;
    std::string unlockedAt;  // empty while locked, or for an unlock of a file without times
};

struct LeaderboardScore {
    int64_t score;
    std::string reportedAt;  // empty for a score of a file without times
};

// One leaderboard as the service's screen shows it.
struct LeaderboardState {
    const LeaderboardDefinition* definition;
    std::vector<LeaderboardScore> scores;  // best first
};

class GamesStore {
public:
    explicit GamesStore(std::filesystem::path file);

    // Reads the file (once open, it stays open); false when the store stays closed.
    bool Open();
    bool isOpen() const { return open_; }
    const std::filesystem::path& file() const { return file_; }

    // Every achievement of the catalogue, in its order.
    std::vector<ServiceAchievement> Achievements() const;
    std::vector<AchievementState> AchievementStates() const;
    // Every leaderboard of the catalogue, in its order.
    std::vector<LeaderboardState> LeaderboardStates() const;
    // The player's best score on a leaderboard, if one was reported.
    std::optional<int64_t> BestScore(std::string_view leaderboardId) const;
    bool Completed(std::string_view achievementId) const;

    // A leaderboard keeps this many of the player's best scores, each once.
    static constexpr size_t KEPT_SCORES = 10;

    // These change the store in memory and say whether anything changed; the id must be in
    // the catalogue (and, for AddSteps, incremental). `now` is the time of the change, as
    // the file writes times.
    bool RaiseProgress(std::string_view achievementId, double percent, const std::string& now);
    bool AddSteps(std::string_view achievementId, int steps, const std::string& now);
    bool ReportScore(std::string_view leaderboardId, int64_t score, const std::string& now);

    // Writes the file; false (logged) when that failed.
    bool Save() const;

private:
    struct Progress {
        int steps = 0;         // incremental achievements
        float percent = 0.0f;  // the others
        bool completed = false;
        std::string unlockedAt;
    };

    // Takes the file's entries; empty on success, else what is wrong with them.
    std::string Parse(const nlohmann::ordered_json& doc);
    // Moves a damaged file aside; false when it could not.
    bool KeepDamaged(const std::string& what);
    float PercentOf(const AchievementDefinition& def, const Progress& p) const;
    Progress ProgressOf(std::string_view achievementId) const;
    // Takes a score into a leaderboard's list (best first, each score once with the time
    // it was first reported, KEPT_SCORES at most); false when it did not make the list.
    static bool Rank(std::vector<LeaderboardScore>& scores, LeaderboardScore entry);

    std::filesystem::path file_;
    bool open_ = false;
    std::map<std::string, Progress, std::less<>> progress_;
    std::map<std::string, std::vector<LeaderboardScore>, std::less<>> scores_;
    // Entries of identifiers this catalogue does not know (a newer game's), written back
    // as they were.
    std::vector<nlohmann::ordered_json> foreignAchievements_;
    std::vector<nlohmann::ordered_json> foreignLeaderboards_;
};

}  // namespace ho
