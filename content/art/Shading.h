#pragma once
// The few helpers every texture family shares: a picture filled by a shading function of
// its texture coordinates, and colour arithmetic.
#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>

#include "engine/core/Math.h"
#include "engine/render/Texture2D.h"

namespace ho::art {

// An opaque colour from 0xRRGGBB.
constexpr Color Rgb(uint32_t hex) {
    return {static_cast<float>((hex >> 16) & 0xFF) / 255.0f, static_cast<float>((hex >> 8) & 0xFF) / 255.0f,
            static_cast<float>(hex & 0xFF) / 255.0f, 1.0f};
}

inline float Smooth(float edge0, float edge1, float x) {
    float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

// `c` brightened (factor above 1) or darkened (below 1), alpha kept.
inline Color Shade(Color c, float factor) {
    return {Vector3(c) * factor, c.a};
}

// Calls `visit(uv)` for every texel of a width x height picture, row by row from the top,
// with uv = ((x + 0.5) / width, (y + 0.5) / height), the texel's centre in tile units.
template <class VisitFn>
void ForEachTexel(int width, int height, VisitFn&& visit) {
    const float du = 1.0f / static_cast<float>(width), dv = 1.0f / static_cast<float>(height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            visit(Vector2{(static_cast<float>(x) + 0.5f) * du, (static_cast<float>(y) + 0.5f) * dv});
}

// A width x height picture whose texels are `shade(uv)`; with tileable shading the
// picture wraps without a seam.
template <class ShadeFn>
TextureRef ShadeTexture(int width, int height, std::string name, ShadeFn&& shade) {
    auto texture = std::make_shared<Texture2D>(width, height, std::move(name));
    uint8_t* out = texture->pixels.data();
    ForEachTexel(width, height, [&](Vector2 uv) {
        Color c = shade(uv);
        for (int i = 0; i < 4; ++i)
            *out++ = static_cast<uint8_t>(std::clamp(c[i], 0.0f, 1.0f) * 255.0f + 0.5f);
    });
    return texture;
}

}  // namespace ho::art
