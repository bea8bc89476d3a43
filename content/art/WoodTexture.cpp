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
    bool hasKnot = knot.id % 4 == 0;
    float push =
        hasKnot ? 1.2f * std::exp(-knot.f1 * knot.f1 * 18.0f) * (knot.offset.x < 0 ? 1.0f : -1.0f) : 0.0f;
    float phase = 16.0f * uv.x + 3.0f * n.Fbm(uv, {3, 2}, 3) + push;
    // Thin dark growth lines, stronger in some places than others, over wood whose tone
    // drifts slowly; fine fibres run along it.
    float line = Smooth(0.6f, 1.0f, 0.5f + 0.5f * std::cos(6.2832f * phase));
    float strength = 0.3f + 0.7f * n.Fbm(uv + Vector2(0.4f, 0.1f), {4, 2}, 2);
    Color c = glm::mix(Rgb(0x6e4a2a), Rgb(0x9a6e44), n.Fbm(uv, {2, 3}, 2));
    c = art::Shade(c, 1.0f - 0.45f * line * strength);
    c = art::Shade(c, 0.85f + 0.25f * n.Fbm(uv, {40, 4}, 2));
    if (hasKnot) {
        // A dark heart with one soft ring, squeezed along the grain.
        float d = glm::length(knot.offset * Vector2(1.0f, 0.6f));
        float ring = 0.5f + 0.5f * std::cos(d * 40.0f);
        float inKnot = Smooth(0.2f, 0.12f, d);
        c = glm::mix(c, glm::mix(Rgb(0x3a2414), Rgb(0x5e3e24), ring), 0.85f * inKnot);
    }
    return c;
}

Color Floor(Vector2 uv, const TileNoise& n) {
    Color c = glm::mix(Rgb(0x4a3320), Rgb(0x6e4e30), n.Fbm(uv, {5, 5}, 3));
    // Fine fibres of crumbled wood under the chips.
    c = art::Shade(c, 0.85f + 0.3f * n.Fbm(uv, {48, 12}, 1));
    // Two layers of chips, each a small turned rectangle in its own tone.
    for (glm::ivec2 cells : {glm::ivec2(9, 9), glm::ivec2(13, 13)}) {
        CellSample chip = n.Cells(uv, cells, 0.9f);
        float angle = static_cast<float>(chip.id & 0xFFFF) / 65535.0f * 3.1416f;
        float ca = std::cos(angle), sa = std::sin(angle);
        Vector2 o{ca * chip.offset.x + sa * chip.offset.y, -sa * chip.offset.x + ca * chip.offset.y};
        float box = std::max(std::abs(o.x) / 0.42f, std::abs(o.y) / 0.16f);
        if (chip.id % 2)
            continue;
        float tone = static_cast<float>((chip.id >> 16) & 0xFF) / 255.0f;
        Color wood = glm::mix(Rgb(0x6e4c2c), Rgb(0x9a7446), tone);
        float inside = Smooth(1.0f, 0.8f, box);
        // A soft shadow under each chip grounds it.
        c = art::Shade(c, 1.0f - 0.25f * Smooth(1.4f, 1.0f, box) * (1.0f - inside));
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
