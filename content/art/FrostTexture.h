#pragma once
// Frost laid over the squirrel's fur as the "_DecalTex" overlay, one picture per frost
// stage: stage 0 is fully transparent, and each later stage keeps all the frost of the one
// before and adds more, up to heavy rime at the last. Colour is icy white; alpha says how
// much frost covers each point. Tiles in both directions, like the fur beneath it.
#include <cstdint>
#include <vector>

#include "content/art/FurTexture.h"
#include "engine/render/Texture2D.h"

namespace ho {

inline constexpr int FROST_STAGES = 5;

struct FrostDef {
    int stage = 0;                 // 0..FROST_STAGES-1, clamped
    FurPart part = FurPart::BODY;  // the membrane's crystals are finer
    int size = 128;                // pixels per side
    uint32_t seed = 91;
};

TextureRef MakeFrostTexture(const FrostDef& def);
// Stages 0..FROST_STAGES-1 for `part`, in order (the same pictures MakeFrostTexture makes
// one by one, for the cost of one).
std::vector<TextureRef> MakeFrostTextures(FurPart part, int size = 128, uint32_t seed = FrostDef{}.seed);

}  // namespace ho
