#pragma once
// Tree bark, tiling in both directions: u runs around the trunk, v along it.
#include <cstdint>

#include "engine/render/Texture2D.h"

namespace ho {

enum class BarkKind { OAK, SPRUCE, BIRCH };

struct BarkDef {
    BarkKind kind =
        BarkKind::OAK;  // oak: deep furrows and moss; spruce: red-brown scales; birch: white with dashes
    int size = 128;     // pixels per side
    uint32_t seed = 11;
};

TextureRef MakeBarkTexture(const BarkDef& def);

}  // namespace ho
