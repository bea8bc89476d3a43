#pragma once
// Ground cover, tiling in both directions, meant to repeat many times across the terrain.
#include <cstdint>

#include "engine/render/Texture2D.h"

namespace ho {

enum class GroundKind {
    GRASS,  // summer meadow: blades in several greens, dry patches, a few flower specks
    DIRT,   // paths and bare forest floor: brown earth with pebbles and leaf litter
    SNOW,   // winter: soft white drifts with blue hollows and sparkles
};

struct GroundDef {
    GroundKind kind = GroundKind::GRASS;
    int size = 128;  // pixels per side
    uint32_t seed = 21;
};

TextureRef MakeGroundTexture(const GroundDef& def);

}  // namespace ho
