#pragma once
// One hollow's state in the player record. A structure in the file: written inline inside the
// hollow array, one per hollow in the scene's hollow order.
#include <cstdint>
#include <string_view>

namespace ho {

struct HouseData {
    static constexpr std::string_view CLASS_NAME = "PlayerManager+HouseData";
    static constexpr bool VALUE_TYPE = true;

    int32_t houseId = 0;  // always written as 0: entries are matched to hollows by position
    int32_t curFood = 0;
    int32_t maxFood = 0;
    int32_t curNest = 0;
    int32_t completeNest = 0;
    bool haveNest = false;
    int32_t nestDurability = 0;
    bool isVisited = false;  // the hollow's playerVisited

    bool operator==(const HouseData&) const = default;

    template <class Self, class Visitor>
    static void VisitMembers(Self& self, Visitor& visit) {
        visit("houseId", self.houseId);
        visit("curFood", self.curFood);
        visit("maxFood", self.maxFood);
        visit("curNest", self.curNest);
        visit("completeNest", self.completeNest);
        visit("haveNest", self.haveNest);
        visit("nestDurability", self.nestDurability);
        visit("isVisited", self.isVisited);
    }
};

}  // namespace ho
