#pragma once
// The item manager's record in ManagersData.dat (ItemManager::SaveDataClass).
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace ho {

struct ItemManagerSaveData {
    static constexpr std::string_view CLASS_NAME = "ItemManager+SaveDataClass";
    static constexpr bool VALUE_TYPE = false;

    std::optional<std::vector<bool>> isItemExists;     // per winter item
    std::optional<std::vector<bool>> isIceCornPicked;  // per ice acorn
    int32_t curDigged = 0;                             // snow heaps dug

    bool operator==(const ItemManagerSaveData&) const = default;

    template <class Self, class Visitor>
    static void VisitMembers(Self& self, Visitor& visit) {
        visit("isItemExists", self.isItemExists);
        visit("isIceCornPicked", self.isIceCornPicked);
        visit("curDigged", self.curDigged);
    }
};

}  // namespace ho
