/*
 * Paints tiling foliage as a function of texture coordinates and a seed. The leaf kind picks the
 * colours and lattice, then either two stacked layers of cellular-noise leaves or three slanted
 * sets of needle streaks. Snow is a second pass that reads the finished picture back, so one
 * snowless picture can serve several snow amounts. Whole-number cell counts keep both passes
 * wrapping.
 */
#include "content/art/LeafTexture.h"

#include <cmath>

#include "content/art/Shading.h"
#include "content/art/TileNoise.h"

namespace ho {
namespace {

using art::Rgb;
using art::Smooth;

struct Palette {
    Color shadow, dark, light;
};

// One layer of leaves, one per cell, each turned its own way. Returns coverage 0..1 and
// writes the leaf's colour.
float LeafLayer(Vector2 uv, const TileNoise& n, glm::ivec2 cells, const Palette& p, Color& out) {
    // The nearest feature point owns the sample, so a blade is cut off where a neighbour's point
    // becomes nearer. Turn and tint come from separate bits of its id and so stay constant across
    // the leaf.
    CellSample s = n.Cells(uv, cells, 0.8f);
    float angle = static_cast<float>(s.id & 0xFFFF) / 65535.0f * 6.2832f;
    float ca = std::cos(angle), sa = std::sin(angle);
    Vector2 o{ca * s.offset.x + sa * s.offset.y, -sa * s.offset.x + ca * s.offset.y};
    float shape = glm::length(Vector2{o.x / 0.62f, o.y / 0.34f});
    // The edges run downwards: coverage is 1 up to 0.85 of the ellipse's radius and 0 from its rim
    // outwards.
    float coverage = Smooth(1.0f, 0.85f, shape);
    float tint = static_cast<float>((s.id >> 16) & 0xFF) / 255.0f;
    Color leaf = glm::mix(p.dark, p.light, tint);
    // Lit along one half of the blade, with a pale midrib.
    leaf = art::Shade(leaf, 0.85f + 0.3f * Smooth(-0.3f, 0.3f, o.y));
    leaf = glm::mix(leaf, art::Shade(p.light, 1.15f),
                    0.5f * Smooth(0.05f, 0.0f, std::abs(o.y)) * (shape < 0.9f));
    out = leaf;
    return coverage;
}

Color Broadleaf(Vector2 uv, const TileNoise& n, glm::ivec2 cells, const Palette& p) {
    Color c = glm::mix(p.shadow, p.dark, 0.5f * n.Fbm(uv, {4, 4}, 2));
    Color leaf;
    // Back layer first, slightly darker; the front layer lies over it.
    float back = LeafLayer(uv, n, cells + glm::ivec2(3, 2), p, leaf);
    c = glm::mix(c, art::Shade(leaf, 0.75f), back);
    // Equal cell counts would put this layer exactly over the back one, as both share a seed; oak
    // has 9x9 here against 12x11 behind.
    float front = LeafLayer(uv, n, cells, p, leaf);
    return glm::mix(c, leaf, front);
}

Color Needles(Vector2 uv, const TileNoise& n, const Palette& p) {
    Color c = glm::mix(p.shadow, p.dark, n.Fbm(uv, {4, 4}, 3));
    // Needles in three slants; each shear is a whole number of tiles, so the tile wraps.
    for (int slant : {-1, 0, 1}) {
        // The shear vanishes at v = 0, so without the 0.37 offset all three slants would read the
        // same noise along that row.
        float needle = n.Gradient(uv + Vector2{slant * uv.y, 0.37f * slant}, {56, 10});
        float lit = Smooth(0.2f, 0.6f, needle);
        c = glm::mix(c, glm::mix(p.dark, p.light, Smooth(0.3f, 0.9f, needle)), lit);
    }
    return c;
}

}  // namespace

TextureRef MakeLeafTexture(const LeafDef& def) {
    TileNoise n(def.seed);
    Palette p;
    glm::ivec2 cells{9, 9};
    const char* name = "leaves oak";
    switch (def.kind) {
        case LeafKind::OAK:
            p = {Rgb(0x132a10), Rgb(0x2d5a1c), Rgb(0x6a9a32)};
            break;
        case LeafKind::SPRUCE:
            p = {Rgb(0x10281c), Rgb(0x25583a), Rgb(0x6a9a62)};
            name = "leaves spruce";
            break;
        case LeafKind::BIRCH:
            p = {Rgb(0x23401a), Rgb(0x5a8a2a), Rgb(0xa8c850)};
            cells = {13, 13};
            name = "leaves birch";
            break;
    }
    TextureRef leaves = art::ShadeTexture(def.size, def.size, name, [&](Vector2 uv) {
        return def.kind == LeafKind::SPRUCE ? Needles(uv, n, p) : Broadleaf(uv, n, cells, p);
    });
    return def.snow > 0.0f ? CoverWithSnow(*leaves, def) : leaves;
}

TextureRef CoverWithSnow(const Texture2D& leaves, const LeafDef& def) {
    TileNoise n(def.seed);
    return art::ShadeTexture(leaves.width, leaves.height, leaves.name + " snow", [&](Vector2 uv) {
        Color c = leaves.GetPixel(static_cast<int>(uv.x * static_cast<float>(leaves.width)),
                                  static_cast<int>(uv.y * static_cast<float>(leaves.height)));
        // The shift keeps the snow from following the shade patches, which use the same seed and
        // 4x4 lattice.
        float lump = n.Fbm(uv + Vector2{0.21f, 0.53f}, {4, 4}, 4);
        // Snow 0.4 leaves lumps below 0.6 bare and fully covers those above 0.68.
        float cover = Smooth(1.0f - def.snow, 1.08f - def.snow, lump);
        Color snow = glm::mix(Rgb(0xb4c4da), Rgb(0xf5f8fc), Smooth(0.4f, 0.8f, lump));
        return glm::mix(c, snow, cover);
    });
}

}  // namespace ho
