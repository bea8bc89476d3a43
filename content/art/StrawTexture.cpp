#include "content/art/StrawTexture.h"

#include <cmath>

#include "content/art/Shading.h"
#include "content/art/TileNoise.h"

namespace ho {

TextureRef MakeStrawTexture(const StrawDef& def) {
    using art::Rgb;
    using art::Smooth;
    TileNoise n(def.seed);
    // Stalk directions with whole-number components, so each family of parallel stalks
    // meets itself across the tile's edges.
    constexpr glm::ivec2 directions[] = {{1, 1}, {1, -1}, {2, 1}, {1, -2}, {1, 0}, {0, 1}};
    return art::ShadeTexture(def.size, def.size, "straw", [&](Vector2 uv) {
        Color c = glm::mix(Rgb(0x3a2a14), Rgb(0x5e4620), n.Fbm(uv, {4, 4}, 2));
        for (int i = 0; i < 6; ++i) {
            Vector2 shift{0.37f * i, 0.61f * i};
            float patch = Smooth(0.42f, 0.55f, n.Fbm(uv + shift, {3, 3}, 1));
            if (patch <= 0.0f)
                continue;
            glm::ivec2 d = directions[i];
            float phase = 9.0f * (d.x * uv.x + d.y * uv.y) + 0.8f * n.Fbm(uv + shift, {2, 2}, 1);
            float across = std::abs(phase - std::floor(phase) - 0.5f);  // 0 at a stalk's middle
            float stalk = Smooth(0.22f, 0.12f, across) * patch;
            float tone = 0.5f + 0.5f * n.Gradient(uv + shift, {12, 12});
            Color gold = glm::mix(Rgb(0xb48a3c), Rgb(0xead08a), tone);
            // Rounded stalks: brighter along the middle, and a shadow where they lie on others.
            gold = art::Shade(gold, 0.8f + 0.35f * Smooth(0.2f, 0.0f, across));
            c = art::Shade(c, 1.0f - 0.25f * Smooth(0.3f, 0.2f, across) * patch);
            c = glm::mix(c, gold, stalk);
        }
        return c;
    });
}

}  // namespace ho
