#pragma once
// A hollow's food store seen from above: acorns, hazelnuts and berries heaped on each
// other, tiling in both directions (the heap's tiling grows with its fill).
#include <cstdint>

#include "engine/render/Texture2D.h"

namespace ho {

struct FoodHeapDef {
    int size = 128;  // pixels per side
    uint32_t seed = 101;
};

TextureRef MakeFoodHeapTexture(const FoodHeapDef& def);

}  // namespace ho
