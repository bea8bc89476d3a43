/*
 * Shades tiling stone in one pass, laying strata, cracks, lichen and snow in that order, so that
 * snow hides what lies below it.
 */
#include "content/art/RockTexture.h"

#include "content/art/Shading.h"
#include "content/art/TileNoise.h"

namespace ho {

TextureRef MakeRockTexture(const RockDef& def) {
    using art::Rgb;
    using art::Smooth;
    TileNoise n(def.seed);
    return art::ShadeTexture(def.size, def.size, def.snow > 0.0f ? "rock snow" : "rock", [&](Vector2 uv) {
        float body = n.Fbm(uv, {4, 4}, 5);
        Color c = glm::mix(Rgb(0x55524c), Rgb(0x9b978e), body);
        // Faint strata across the stone.
        c = art::Shade(c, 0.92f + 0.12f * n.Fbm(uv + Vector2{0.0f, 0.1f * body}, {2, 10}, 2));
        CellSample crack = n.Cells(uv, {5, 4}, 0.9f);
        // The difference f2 - f1 falls to 0 midway between two feature points, which draws dark
        // lines along the cell borders.
        c = art::Shade(c, 0.45f + 0.55f * Smooth(0.0f, 0.08f, crack.f2 - crack.f1));
        CellSample spot = n.Cells(uv, {9, 9});
        // Lichen 0.35 admits spots whose id remainder is 0 to 34; the added noise frays their
        // outlines.
        float lichenMask = Smooth(0.45f, 0.3f, spot.f1 + 0.3f * n.Fbm(uv, {24, 24}, 2)) *
                           (static_cast<float>(spot.id % 100) < def.lichen * 100.0f ? 1.0f : 0.0f);
        c = glm::mix(c, spot.id % 3 == 0 ? Rgb(0xb8923a) : Rgb(0x8a9a50), 0.85f * lichenMask);
        if (def.snow > 0.0f) {
            // Snow 0.3 leaves noise below 0.7 bare and covers the stone fully from 0.75.
            float cover = Smooth(1.0f - def.snow, 1.05f - def.snow, n.Fbm(uv, {3, 3}, 4));
            c = glm::mix(c, glm::mix(Rgb(0xc6d2e2), Rgb(0xf3f6fa), body), cover);
        }
        return c;
    });
}

}  // namespace ho
