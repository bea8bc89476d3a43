/*
 * Keeps the current and next season and a cooldown as one comparable record that can be visited
 * member by member.
 */
#pragma once
// The season manager's record in ManagersData.dat (SeasonManager::SaveDataClass).
#include <string_view>

#include "game/save/Season.h"

namespace ho {

struct SeasonManagerSaveData {
    static constexpr std::string_view CLASS_NAME = "SeasonManager+SaveDataClass";
    static constexpr bool VALUE_TYPE = false;

    Season curSeason = Season::SUMMER;
    Season nextSeason = Season::SUMMER;
    float curSeason_Cooldown_Mins = 0;

    bool operator==(const SeasonManagerSaveData&) const = default;

    // Self deduces as const or not, so one list serves both writing and reading; its order is the
    // order in the JSON.
    template <class Self, class Visitor>
    static void VisitMembers(Self& self, Visitor& visit) {
        visit("curSeason", self.curSeason);
        visit("nextSeason", self.nextSeason);
        visit("curSeason_Cooldown_Mins", self.curSeason_Cooldown_Mins);
    }
};

}  // namespace ho
