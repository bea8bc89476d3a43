#pragma once
// The inside of a hollow tree, tiling in both directions: the walls show long fibrous
// grain with knots (u around the room, v up), the floor a litter of wood chips.
#include <cstdint>

#include "engine/render/Texture2D.h"

namespace ho {

enum class WoodKind { WALL, FLOOR };

struct WoodDef {
    WoodKind kind = WoodKind::WALL;
    int size = 128;  // pixels per side
    uint32_t seed = 61;
};

TextureRef MakeWoodTexture(const WoodDef& def);

}  // namespace ho
