/*
 * Holds the player's saved state as plain fields and lists them once for the codec. Encoding walks
 * VisitMembers and writes the fields in that order; decoding walks the same list but finds each
 * value by its name in the file. The field defaults therefore matter twice: they describe a new
 * record, and they fill in for members an older file lacks.
 */
#pragma once
// The player record kept in data.dat (PlayerManager::SaveData once the player manager exists:
// it aliases this type). Members in file order; a new record has maxGoldCorns 30, curQuestId
// -1 and every other member zero, false or no array.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/serial/NrbfWriter.h"
#include "engine/serial/Result.h"
#include "game/save/HouseData.h"

namespace ho {

struct PlayerSaveData {
    static constexpr std::string_view CLASS_NAME = "PlayerManager+SaveData";
    // The root is written as a class object, unlike the HouseData entries, which are structures.
    static constexpr bool VALUE_TYPE = false;

    int32_t curHealth = 0;  // percent of maxHealth
    int32_t maxHealth = 0;
    bool isDead = false;
    int32_t curHungry = 0;
    int32_t maxHungry = 0;
    int32_t curSleep = 0;
    int32_t maxSleep = 0;
    int32_t curExp = 0;
    int32_t maxExp = 0;
    // The width is part of the file format: decoding accepts only an Int64 here and refuses an
    // Int32.
    int64_t totalExp = 0;
    int32_t level = 0;
    bool thirsty = false;
    bool sleeping = false;
    // The default 0 is not the "no hollow" marker, so -1 has to be stored explicitly.
    int32_t lastHouseId = 0;  // -1: no current hollow
    float savePosX = 0;
    float savePosY = 0;
    float savePosZ = 0;
    bool haveSavePos = false;
    bool haveWife = false;
    bool haveKid = false;
    int32_t familyHouseId = 0;
    // No array and an empty array are different states: the first is written as null, the second
    // as an array of length 0. A null entry inside the array is a decoding error.
    std::optional<std::vector<HouseData>> houses;
    int32_t totalCornAmount = 0;
    int32_t totalCornForGame = 0;
    // Decoding takes the length from the file, so it can differ from maxGoldCorns.
    std::optional<std::vector<bool>> goldCornsState;
    int32_t curGoldCorns = 0;
    // The 30 survives decoding only when the file has no such member; a stored 0 replaces it.
    int32_t maxGoldCorns = 30;
    int32_t curQuestId = -1;
    int32_t curQuestProgress = 0;
    int32_t neededQuestProgress = 0;
    int64_t rewardedStartTimer = 0;
    bool rewardedEnable = false;
    float curViewDistance = 0;
    int32_t curLanguage = 0;
    int32_t curGraphic = 0;
    float curUIScale = 0;
    float curSound = 0;
    int32_t curSkinSelected = 0;
    std::optional<std::vector<bool>> skinStateValues;
    // Null is possible at two levels: the whole array or a single name. Both survive a round trip,
    // and a null name stays distinct from an empty one.
    std::optional<std::vector<std::optional<std::string>>> skinStateNames;  // entry i names flag i

    // Compares floats as floats, so a record holding NaN never equals itself.
    bool operator==(const PlayerSaveData&) const = default;

    // Self is deduced as const when encoding and as mutable when decoding, so one list serves both
    // directions.
    template <class Self, class Visitor>
    static void VisitMembers(Self& self, Visitor& visit) {
        // The quoted name is the file's key and the field name is not: renaming the C++ field is
        // harmless, while changing the string makes existing files fall back to the default.
        visit("curHealth", self.curHealth);
        visit("maxHealth", self.maxHealth);
        visit("isDead", self.isDead);
        visit("curHungry", self.curHungry);
        visit("maxHungry", self.maxHungry);
        visit("curSleep", self.curSleep);
        visit("maxSleep", self.maxSleep);
        visit("curExp", self.curExp);
        visit("maxExp", self.maxExp);
        visit("totalExp", self.totalExp);
        visit("level", self.level);
        visit("thirsty", self.thirsty);
        visit("sleeping", self.sleeping);
        visit("lastHouseId", self.lastHouseId);
        visit("savePosX", self.savePosX);
        visit("savePosY", self.savePosY);
        visit("savePosZ", self.savePosZ);
        visit("haveSavePos", self.haveSavePos);
        visit("haveWife", self.haveWife);
        visit("haveKid", self.haveKid);
        visit("familyHouseId", self.familyHouseId);
        visit("houses", self.houses);
        visit("totalCornAmount", self.totalCornAmount);
        visit("totalCornForGame", self.totalCornForGame);
        visit("goldCornsState", self.goldCornsState);
        visit("curGoldCorns", self.curGoldCorns);
        visit("maxGoldCorns", self.maxGoldCorns);
        visit("curQuestId", self.curQuestId);
        visit("curQuestProgress", self.curQuestProgress);
        visit("neededQuestProgress", self.neededQuestProgress);
        visit("rewardedStartTimer", self.rewardedStartTimer);
        visit("rewardedEnable", self.rewardedEnable);
        visit("curViewDistance", self.curViewDistance);
        visit("curLanguage", self.curLanguage);
        visit("curGraphic", self.curGraphic);
        visit("curUIScale", self.curUIScale);
        visit("curSound", self.curSound);
        visit("curSkinSelected", self.curSkinSelected);
        visit("skinStateValues", self.skinStateValues);
        visit("skinStateNames", self.skinStateNames);
    }
};

// The bytes of data.dat for the record (its digest goes to check.dat: see CheckFile.h).
std::vector<uint8_t> EncodePlayerSaveData(const PlayerSaveData& record,
                                          const NrbfWriterOptions& options = {});
// On any decoding error the result is the failure alone, never a partly filled record.
Result<PlayerSaveData> DecodePlayerSaveData(std::span<const uint8_t> bytes);

}  // namespace ho
