#pragma once
// The skin data of the store: per skin index its identifier, acorn price and textures,
// the bonus amounts the player manager applies while a skin is worn, and the selected
// skin. Indices: 0 ace, 1 gray, 2 druid, 3 gold, 4 pink, 5 storm, 6 cyborg, 7 plain,
// 8 ice. The identifiers the program relies on are fixed here; the scene names the others
// and sets the prices.
#include <string>
#include <vector>

#include "engine/core/Reflect.h"
#include "engine/render/Texture2D.h"

namespace ho {

struct SkinStore {
    static constexpr int ACE = 0;
    static constexpr int GRAY = 1;
    static constexpr int DRUID = 2;
    static constexpr int GOLD = 3;
    static constexpr int PINK = 4;
    static constexpr int STORM = 5;
    static constexpr int CYBORG = 6;
    static constexpr int PLAIN = 7;
    static constexpr int ICE = 8;

    std::vector<std::string> skinNames{"skin_ace",    "",        "", "skin_gold", "", "", "skin_terminator",
                                       "skin_simple", "skin_ice"};
    std::vector<int> skinCornPrices = std::vector<int>(9, 0);  // 0 or less: not sold for acorns
    std::vector<TextureRef> skinBodyTextures;
    std::vector<TextureRef> skinWingsTextures;
    int curSkinShowed = 0;
    int curSkinSelected = PLAIN;  // the worn skin

    float ace_JumpInc = 7.0f;
    float gray_ExpMultiplierInc = 0.15f;
    float druid_SpawnFoodChanceInc = 0.05f;
    float druid_SpawnBranchChanceInc = 0.05f;
    int gold_IncreaseFoodQualityValue = 2;
    float storm_MoveSpeedInc = 3.0f;
    float cyborg_attackDamageInc = 3.0f;
    int cyborg_healthInc = 100;
    float ice_freezeResist = 0.5f;

    void Reflect(Reflector& r) {
        r.Field("skinNames", skinNames);
        r.Field("skinCornPrices", skinCornPrices);
        r.Field("curSkinShowed", curSkinShowed);
        r.Field("curSkinSelected", curSkinSelected);
        r.Field("ace_JumpInc", ace_JumpInc);
        r.Field("gray_ExpMultiplierInc", gray_ExpMultiplierInc);
        r.Field("druid_SpawnFoodChanceInc", druid_SpawnFoodChanceInc);
        r.Field("druid_SpawnBranchChanceInc", druid_SpawnBranchChanceInc);
        r.Field("gold_IncreaseFoodQualityValue", gold_IncreaseFoodQualityValue);
        r.Field("storm_MoveSpeedInc", storm_MoveSpeedInc);
        r.Field("cyborg_attackDamageInc", cyborg_attackDamageInc);
        r.Field("cyborg_healthInc", cyborg_healthInc);
        r.Field("ice_freezeResist", ice_freezeResist);
    }
};

}  // namespace ho
