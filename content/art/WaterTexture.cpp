/*
 * Shades one tiling frame of water or ice from cellular noise. Water shifts two ripple nets
 * opposite ways over a depth tint, so a series of phases animates it. Ice ignores the phase and
 * draws pale cracks over clouding.
 */
#include "content/art/WaterTexture.h"

#include <cmath>

#include "content/art/Shading.h"
#include "content/art/TileNoise.h"

namespace ho {

TextureRef MakeWaterTexture(const WaterDef& def) {
    using art::Rgb;
    using art::Smooth;
    TileNoise n(def.seed);
    // Moving a sample point around a whole-tile circle keeps every frame tiling.
    float a = def.phase * 6.2832f;
    // Phases 0 and 1 give practically the same drift, so frames loop. At 0.25 it is about (0,
    // 0.5), which moves the nets 0.05 of a tile each way along v.
    Vector2 drift{0.5f * std::cos(a), 0.5f * std::sin(a)};
    if (def.frozen)
        return art::ShadeTexture(def.size, def.size, "ice", [&](Vector2 uv) {
            float cloud = n.Fbm(uv, {3, 3}, 4);
            Color c = glm::mix(Rgb(0x8fb0c8), Rgb(0xd8e6f0), cloud);
            CellSample crack = n.Cells(uv, {4, 4}, 1.0f);
            c = glm::mix(c, Rgb(0xf4f8fc), 0.7f * Smooth(0.05f, 0.0f, crack.f2 - crack.f1));
            return c;
        });
    return art::ShadeTexture(def.size, def.size, "water", [&](Vector2 uv) {
        float depth = n.Fbm(uv, {3, 3}, 3);
        Color c = glm::mix(Rgb(0x17404f), Rgb(0x2f6f78), depth);
        // Two ripple nets drifting against each other; bright where their lines cross.
        CellSample r1 = n.Cells(uv + 0.1f * drift, {5, 5});
        CellSample r2 = n.Cells(uv - 0.1f * drift + Vector2{0.31f, 0.17f}, {7, 7});
        float line1 = Smooth(0.12f, 0.0f, r1.f2 - r1.f1);
        float line2 = Smooth(0.12f, 0.0f, r2.f2 - r2.f1);
        c = glm::mix(c, Rgb(0x7fb8c0), 0.55f * std::max(line1, line2));
        // The product is above zero only where lines of both nets overlap.
        c = glm::mix(c, Rgb(0xd8f0f0), 0.7f * line1 * line2);
        return c;
    });
}

}  // namespace ho
