#pragma once
// Weathered grey stone with cracks and lichen, tiling in both directions.
#include <cstdint>

#include "engine/render/Texture2D.h"

namespace ho {

struct RockDef {
    int size = 128;        // pixels per side
    float lichen = 0.35f;  // 0 bare .. 1 much lichen
    float snow = 0.0f;     // 0 none .. 1 mostly snow-covered (winter rocks)
    uint32_t seed = 31;
};

TextureRef MakeRockTexture(const RockDef& def);

}  // namespace ho
