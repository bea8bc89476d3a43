#pragma once
// What game code tells the achievement rules (Achievements::EventAction), with the value
// each event carries as its first value: a position for the glide events, the animal's
// AIid for a kill, the region's achievement identifier for a region explored.
#include <cstdint>
#include <string>
#include <variant>

#include "engine/core/Math.h"

namespace ho {

enum class AchievementsEvent : int32_t {
    FLY_START = 0,  // the squirrel's position
    FLY_END = 1,    // the squirrel's position
    GOLD_CORN = 2,
    FAMILY_CREATED = 3,
    ENEMY_DEFEAT = 4,  // the animal's AIid
    HOUSE_VISITED = 5,
    LEVEL_UP = 6,
    FOOD_EATED = 7,
    REGION_EXPLORED = 8,  // the region's achievement identifier
    ICE_CORN = 9,
    DIGGED = 10,
    CHILD_GROW = 11,
    WINTER_PASSED = 12,
};

// An event's value: none, a whole number, a position or an identifier.
using AchievementValue = std::variant<std::monostate, int, Vector3, std::string>;

}  // namespace ho
