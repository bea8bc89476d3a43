#pragma once
// The cold record: the squirrel's warmth in winter and how it changes. Held by the player
// manager; tuning values come from the scene.
#include <vector>

#include "engine/core/Reflect.h"
#include "engine/render/Texture2D.h"

namespace ho {

struct FreezeStats {
    float curFreeze = 1000.0f;  // warmth: maxFreeze is warm, 0 frozen
    float maxFreeze = 1000.0f;
    float freezeIncInterval = 1.0f;  // seconds between cooling steps outside a hollow
    float freezeIncValue = 1.0f;     // warmth change per cooling step (the scene makes it negative)
    int healthLostValue = 1;         // damage per cooling step while frozen
    float warmIncValue = 1.0f;       // warmth gained per vitals step (0.1 s) inside a hollow
    std::vector<TextureRef> freezeBodyTextures;   // frost overlay of the body per stage
    std::vector<TextureRef> freezeWingsTextures;  // frost overlay of the wings per stage
    std::vector<float> freezeTextureEnableValues{0.0f, 0.1f, 0.3f, 0.7f,
                                                 0.9f};  // ascending coldness thresholds
    int curFreezeTextureIndex = 0;                       // current frost stage
    float freezeForDrink = 100.0f;                       // warmth change when drinking in winter
    float freezeForDigging = 100.0f;                     // warmth change when digging a snow heap

    void Reflect(Reflector& r) {
        r.Field("curFreeze", curFreeze);
        r.Field("maxFreeze", maxFreeze);
        r.Field("freezeIncInterval", freezeIncInterval);
        r.Field("freezeIncValue", freezeIncValue);
        r.Field("healthLostValue", healthLostValue);
        r.Field("warmIncValue", warmIncValue);
        r.Field("freezeTextureEnableValues", freezeTextureEnableValues);
        r.Field("curFreezeTextureIndex", curFreezeTextureIndex);
        r.Field("freezeForDrink", freezeForDrink);
        r.Field("freezeForDigging", freezeForDigging);
    }
};

}  // namespace ho
