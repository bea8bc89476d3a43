#pragma once
// Pictures to PNG files.
#include <string>

#include "engine/render/Texture2D.h"

namespace ho {

class Screenshot {
public:
    // Writes `image` (RGBA8, top row first) as a PNG. Empty on success, else why not.
    static std::string WritePng(const Texture2D& image, const std::string& path);
};

}  // namespace ho
