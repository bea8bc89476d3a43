#pragma once
// What the local games service offers: the 34 achievements and the two leaderboards, with
// their names and descriptions in English (0) and Russian (1) for the service's screens.
// An achievement with steps is incremental (the game adds steps, it completes at the
// last); one without unlocks at once.
#include <array>
#include <cstdint>
#include <span>
#include <string_view>

namespace ho {

// The picture of an achievement on the service's screens: what it is earned by.
enum class AchievementIcon : uint8_t {
    GLIDE,
    GOLD_ACORN,
    FAMILY,
    WOLF,
    HUNT,
    HOME,
    LEVEL,
    FOOD,
    PLACE,
    EXPLORER,
    ICE_ACORN,
    SNOW,
    CHILD,
    WINTER,
    FOREST,
    COUNT
};

struct AchievementDefinition {
    const char* id;  // a GPGSIds constant
    int totalSteps;  // 0: unlocked in one go
    AchievementIcon icon;
    std::array<const char*, 2> name;
    std::array<const char*, 2> description;
    bool incremental() const { return totalSteps > 0; }
};

struct LeaderboardDefinition {
    const char* id;  // a GPGSIds constant
    std::array<const char*, 2> name;
    std::array<const char*, 2> description;
};

class GamesCatalog {
public:
    GamesCatalog() = delete;

    static std::span<const AchievementDefinition> Achievements();
    static std::span<const LeaderboardDefinition> Leaderboards();
    // The definition of `id`, or null for an identifier the catalogue does not hold.
    static const AchievementDefinition* FindAchievement(std::string_view id);
    static const LeaderboardDefinition* FindLeaderboard(std::string_view id);
};

}  // namespace ho
