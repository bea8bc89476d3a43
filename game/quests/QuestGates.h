#pragma once
// The conditions the quest kinds combine to decide whether they may be offered. Each reads
// the managers through the registry and is false when what it reads is missing.
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace ho {

class House;
class PlayerManager;

class QuestGates {
public:
    QuestGates() = delete;

    // The player has a current hollow: the home-finding quest (position 0) may not be offered.
    static bool Home();
    // None of the quests at `requireComplete` may be offered any more. An index outside
    // the quest list is skipped (and logged). The lists must not require each other in a
    // circle.
    static bool Prerequisites(const std::vector<int32_t>& requireComplete);
    static bool Level(int32_t requiredLevel);
    static bool NotWinter();  // the season is not winter
    static bool Summer();
    static bool Winter();  // the season is not summer
    // Signed in to the games service with its achievements loaded, and `achievementId`
    // not yet complete.
    static bool Service(std::string_view achievementId);

    // The child manager's stage (0 no child, 1 and 2 growing), if it keeps one.
    static std::optional<int32_t> ChildStage();
    // The share of the current season already played, 0..1; none without a season.
    static std::optional<float> SeasonPlayed();

    // The player manager, and its current hollow; null when missing.
    static PlayerManager* Player();
    static House* CurrentHouse();
};

}  // namespace ho
