#pragma once
// Foliage for tree crowns and bushes, tiling in both directions: overlapping leaves (or
// needles) over deep shade, optionally with snow lying on them.
#include <cstdint>

#include "engine/render/Texture2D.h"

namespace ho {

enum class LeafKind {
    OAK,     // broad dark-green leaves
    SPRUCE,  // dense blue-green needles
    BIRCH,   // small light yellow-green leaves
};

struct LeafDef {
    LeafKind kind = LeafKind::OAK;
    float snow = 0.0f;  // 0 none .. 1 mostly white (winter crowns)
    int size = 128;     // pixels per side
    uint32_t seed = 41;
};

TextureRef MakeLeafTexture(const LeafDef& def);
// `leaves` (a snowless picture from MakeLeafTexture) with `def.snow` of snow laid on it:
// the picture MakeLeafTexture(def) makes, for the cost of the snow alone.
TextureRef CoverWithSnow(const Texture2D& leaves, const LeafDef& def);

}  // namespace ho
