#include "content/art/WoodTexture.h"

#include <cmath>

#include "content/art/Shading.h"
#include "content/art/TileNoise.h"

namespace ho {
namespace {

using art::Rgb;
using art::Smooth;

Color Wall(Vector2 uv, const TileNoise& n) {
    // Grain lines bend around knots: each knot pushes the grain's phase aside.
    CellSample knot = n.Cells(uv, {3, 2}, 0.8f);
    bool hasKnot = knot.id % 3 != 0;
    float push =
        hasKnot ? 1.2f * std::exp(-knot.f1 * knot.f1 * 18.0f) * (knot.offset.x < 0 ? 1.0f : -1.0f) : 0.0f;
    float phase = 18.0f * uv.x + 2.5f * n.Fbm(uv, {3, 2}, 3) + push;
    float grain = 0.5f + 0.5f * std::cos(6.2832f * phase);
    Color c = glm::mix(Rgb(0x5c3b22), Rgb(0x94683f), Smooth(0.1f, 0.9f, grain));
    c = art::Shade(c, 0.82f + 0.3f * n.Fbm(uv, {40, 4}, 2));
    if (hasKnot) {
        float ring = 0.5f + 0.5f * std::cos(knot.f1 * 60.0f);
        float inKnot = Smooth(0.28f, 0.18f, knot.f1);
        c = glm::mix(c, glm::mix(Rgb(0x2e1c10), Rgb(0x5a3a20), ring), inKnot);
    }
    return c;
}

Color Floor(Vector2 uv, const TileNoise& n) {
    Color c = glm::mix(Rgb(0x4a3320), Rgb(0x6e4e30), n.Fbm(uv, {5, 5}, 3));
    // Two layers of chips, each a small turned rectangle in its own tone.
    for (glm::ivec2 cells : {glm::ivec2(9, 9), glm::ivec2(13, 13)}) {
        CellSample chip = n.Cells(uv, cells, 0.9f);
        float angle = static_cast<float>(chip.id & 0xFFFF) / 65535.0f * 3.1416f;
        float ca = std::cos(angle), sa = std::sin(angle);
        Vector2 o{ca * chip.offset.x + sa * chip.offset.y, -sa * chip.offset.x + ca * chip.offset.y};
        float box = std::max(std::abs(o.x) / 0.42f, std::abs(o.y) / 0.16f);
        float tone = static_cast<float>((chip.id >> 16) & 0xFF) / 255.0f;
        Color wood = glm::mix(Rgb(0x8a6238), Rgb(0xc09a62), tone);
        wood = art::Shade(wood, 0.9f + 0.25f * std::cos(o.x * 40.0f));
        float inside = Smooth(1.0f, 0.85f, box);
        // A soft shadow under each chip grounds it.
        c = art::Shade(c, 1.0f - 0.35f * Smooth(1.4f, 1.0f, box) * (1.0f - inside));
        c = glm::mix(c, wood, inside);
    }
    return c;
}

}  // namespace

TextureRef MakeWoodTexture(const WoodDef& def) {
    TileNoise noise(def.seed);
    if (def.kind == WoodKind::FLOOR)
        return art::ShadeTexture(def.size, def.size, "wood floor",
                                 [&](Vector2 uv) { return Floor(uv, noise); });
    return art::ShadeTexture(def.size, def.size, "wood wall", [&](Vector2 uv) { return Wall(uv, noise); });
}

}  // namespace ho
