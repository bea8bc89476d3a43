#pragma once
// A picture held on the CPU as RGBA8 rows, top row first. The renderer uploads it on
// first use and again whenever `version` changes, so code that draws icons or bakes
// text only writes pixels and bumps the version.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace ho {

struct Texture2D {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;  // width * height * 4 bytes, RGBA, top row first
    uint64_t version = 1;         // bump after changing pixels
    bool repeat = true;           // wrap mode: repeat (true) or clamp to edge
    bool filter = true;           // linear (true) or nearest filtering
    bool mipmaps = true;
    std::string name;             // for logs and the debug view

    Texture2D() = default;
    Texture2D(int w, int h, std::string name = {})
        : width(w), height(h), pixels(static_cast<size_t>(w) * h * 4, 0), name(std::move(name)) {}

    void SetPixel(int x, int y, Color c) {
        uint8_t* p = &pixels[(static_cast<size_t>(y) * width + x) * 4];
        for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(glm::clamp(c[i], 0.0f, 1.0f) * 255.0f + 0.5f);
    }
    Color GetPixel(int x, int y) const {
        const uint8_t* p = &pixels[(static_cast<size_t>(y) * width + x) * 4];
        return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
    }
};

using TextureRef = std::shared_ptr<Texture2D>;

}  // namespace ho
