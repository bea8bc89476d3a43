#pragma once
// Nest straw: dry stalks criss-crossing in layers, golden over brown shade, tiling in
// both directions.
#include <cstdint>

#include "engine/render/Texture2D.h"

namespace ho {

struct StrawDef {
    int size = 128;  // pixels per side
    uint32_t seed = 71;
};

TextureRef MakeStrawTexture(const StrawDef& def);

}  // namespace ho
