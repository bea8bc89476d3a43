/*
 * Holds three plain values and the member list through which the record codec writes and reads
 * them.
 */
#pragma once
// The child manager's record in ManagersData.dat (ChildManager::SaveDataClass).
#include <cstdint>
#include <string_view>

namespace ho {

struct ChildManagerSaveData {
    static constexpr std::string_view CLASS_NAME = "ChildManager+SaveDataClass";
    static constexpr bool VALUE_TYPE = false;

    int32_t childStage = 0;
    float curScale = 0;
    float curStageProgressValue = 0;

    bool operator==(const ChildManagerSaveData&) const = default;

    template <class Self, class Visitor>
    static void VisitMembers(Self& self, Visitor& visit) {
        // The quoted names are the keys looked up in the file; a changed name leaves that field at
        // its default for existing files.
        visit("childStage", self.childStage);
        visit("curScale", self.curScale);
        visit("curStageProgressValue", self.curStageProgressValue);
    }
};

}  // namespace ho
