#pragma once
// The squirrel's skins: fur for the body and for the gliding membrane ("wings") of each
// of the nine skins, tiling in both directions. Hair lies along v.
//
// Skin indices (the store's order): 0 ace (russet with white chevrons), 1 gray (grey
// with silver-tipped hair), 2 druid (olive fur with green leaves), 3 gold (golden with
// sparkles), 4 pink (pink with pale hearts), 5 storm (slate blue with lightning), 6 cyborg
// (metal plates, rivets and red lights), 7 plain (a red squirrel's orange-brown),
// 8 ice (pale blue with crystal facets).
#include <cstdint>

#include "engine/render/Texture2D.h"

namespace ho {

enum class FurPart { BODY, WINGS };

inline constexpr int SKIN_COUNT = 9;

struct FurDef {
    int skin = 7;                  // 0..SKIN_COUNT-1; others fall back to the plain skin
    FurPart part = FurPart::BODY;  // the membrane's fur is paler and less contrasted
    int size = 128;                // pixels per side (the set uses 64 for the smaller membrane)
    uint32_t seed = 81;
};

TextureRef MakeFurTexture(const FurDef& def);

}  // namespace ho
