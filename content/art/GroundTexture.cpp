#include "content/art/GroundTexture.h"

#include <cmath>

#include "content/art/Shading.h"
#include "content/art/TileNoise.h"

namespace ho {
namespace {

using art::Rgb;
using art::Smooth;

Color Grass(Vector2 uv, const TileNoise& n) {
    // Little variation at the scale of the whole tile: the ground repeats it many times,
    // and broad patches would show the repeat as a grid from a tree top.
    float patches = n.Fbm(uv, {6, 6}, 3);
    Color c = glm::mix(Rgb(0x4a7a2a), Rgb(0x63922f), patches);
    c = glm::mix(c, Rgb(0x8a9444), 0.35f * Smooth(0.6f, 0.75f, n.Fbm(uv, {5, 5}, 2)));
    // Blades: short upright streaks among finer tufts.
    float blade = std::max(n.Gradient(uv, {48, 12}), 0.8f * n.Gradient(uv, {56, 40}));
    c = art::Shade(c, 0.72f + 0.5f * Smooth(-0.4f, 0.8f, blade));
    // Sparse flower specks: white, yellow and violet.
    CellSample speck = n.Cells(uv, {14, 14});
    uint32_t pick = speck.id % 37;
    if (pick < 3 && speck.f1 < 0.16f) {
        constexpr Color petals[] = {Rgb(0xf4f1e6), Rgb(0xf2d34a), Rgb(0xb58be0)};
        c = glm::mix(c, petals[pick], Smooth(0.16f, 0.08f, speck.f1));
    }
    return c;
}

Color Dirt(Vector2 uv, const TileNoise& n) {
    float soil = n.Fbm(uv, {6, 6}, 4);
    Color c = glm::mix(Rgb(0x523b2a), Rgb(0x74583e), soil);
    CellSample pebble = n.Cells(uv, {10, 10});
    if (pebble.id % 4 == 0) {
        float r = 0.16f + 0.14f * static_cast<float>(pebble.id % 97) / 97.0f;
        float inside = Smooth(r, r - 0.07f, pebble.f1);
        Color stone = art::Shade(Rgb(0x6e675c), 0.8f + 0.35f * static_cast<float>(pebble.id % 13) / 13.0f);
        // Lit from the top-left: a highlight on one side of each pebble.
        stone = art::Shade(stone, 1.0f + 0.25f * (pebble.offset.x + pebble.offset.y));
        c = glm::mix(c, stone, inside);
    }
    // Fallen leaves in rusty tones.
    CellSample leaf = n.Cells(uv, {8, 8});
    if (leaf.id % 4 == 1) {
        Vector2 o = leaf.offset;
        float ellipse = glm::length(Vector2{o.x + o.y, (o.x - o.y) * 2.2f});
        c = glm::mix(c, leaf.id % 8 == 1 ? Rgb(0x9a5a2a) : Rgb(0x7d6a30), 0.8f * Smooth(0.4f, 0.3f, ellipse));
    }
    return art::Shade(c, 0.85f + 0.3f * n.Fbm(uv, {32, 32}, 1));
}

Color Snow(Vector2 uv, const TileNoise& n) {
    // Soft hollows small against the tile, so the repeat does not show from afar.
    float drift = n.Fbm(uv, {7, 7}, 3);
    Color c = glm::mix(Rgb(0xd2dcea), Rgb(0xf4f7fb), Smooth(0.25f, 0.7f, drift));
    c = art::Shade(c, 0.96f + 0.06f * n.Fbm(uv, {24, 24}, 2));
    // Glints: a few tiny bright points.
    CellSample glint = n.Cells(uv, {24, 24});
    if (glint.id % 5 == 0)
        c = glm::mix(c, Color(1.0f), Smooth(0.12f, 0.03f, glint.f1));
    return c;
}

}  // namespace

TextureRef MakeGroundTexture(const GroundDef& def) {
    TileNoise noise(def.seed);
    switch (def.kind) {
        case GroundKind::DIRT:
            return art::ShadeTexture(def.size, def.size, "ground dirt",
                                     [&](Vector2 uv) { return Dirt(uv, noise); });
        case GroundKind::SNOW:
            return art::ShadeTexture(def.size, def.size, "ground snow",
                                     [&](Vector2 uv) { return Snow(uv, noise); });
        case GroundKind::GRASS:
            break;
    }
    return art::ShadeTexture(def.size, def.size, "ground grass",
                             [&](Vector2 uv) { return Grass(uv, noise); });
}

}  // namespace ho
