#pragma once
// The game's desktop icon: a squirrel holding an acorn under an oak, drawn with the
// vector kit at any size, so the installed icons are made by our own code.
#include "engine/render/Texture2D.h"

namespace ho {

class AppIcon {
public:
    // A square picture of `size` pixels (at least 16), transparent outside its rounded tile.
    static TextureRef Draw(int size);
};

}  // namespace ho
