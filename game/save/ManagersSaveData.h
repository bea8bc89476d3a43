#pragma once
// The managers record kept in ManagersData.dat (SaveManager::SaveDataClass). Each nested
// record may be absent; a new record has all three absent. The file has no digest.
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "engine/serial/NrbfWriter.h"
#include "engine/serial/Result.h"
#include "game/save/ChildManagerSaveData.h"
#include "game/save/ItemManagerSaveData.h"
#include "game/save/SeasonManagerSaveData.h"

namespace ho {

struct ManagersSaveData {
    static constexpr std::string_view CLASS_NAME = "SaveManager+SaveDataClass";
    static constexpr bool VALUE_TYPE = false;

    std::optional<ItemManagerSaveData> itemManagerData;
    std::optional<ChildManagerSaveData> childManagerData;
    std::optional<SeasonManagerSaveData> seasonManagerData;

    bool operator==(const ManagersSaveData&) const = default;

    template <class Self, class Visitor>
    static void VisitMembers(Self& self, Visitor& visit) {
        visit("itemManagerData", self.itemManagerData);
        visit("childManagerData", self.childManagerData);
        visit("seasonManagerData", self.seasonManagerData);
    }
};

std::vector<uint8_t> EncodeManagersSaveData(const ManagersSaveData& record,
                                            const NrbfWriterOptions& options = {});
Result<ManagersSaveData> DecodeManagersSaveData(std::span<const uint8_t> bytes);

}  // namespace ho
