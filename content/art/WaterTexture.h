#pragma once
// Water seen from above: deep blue-green with a net of bright ripple lines, tiling in
// both directions. The surface moves by scrolling the material's texture offset; two
// frames that differ only in `phase` also make a gentle shimmer when swapped.
#include <cstdint>

#include "engine/render/Texture2D.h"

namespace ho {

struct WaterDef {
    int size = 128;       // pixels per side
    float phase = 0.0f;   // 0..1: moves the ripples one full cycle and back to the start
    bool frozen = false;  // winter: pale ice with cracks instead of ripples
    uint32_t seed = 51;
};

TextureRef MakeWaterTexture(const WaterDef& def);

}  // namespace ho
