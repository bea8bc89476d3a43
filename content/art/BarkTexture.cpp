#include "content/art/BarkTexture.h"

#include <cmath>

#include "content/art/Shading.h"
#include "content/art/TileNoise.h"

namespace ho {
namespace {

using art::Rgb;
using art::Smooth;

Color Oak(Vector2 uv, const TileNoise& n) {
    // Plates between furrows, stretched along the trunk and bent by a slow warp.
    Vector2 warp{0.08f * (n.Fbm(uv, {2, 3}, 2) - 0.5f), 0.0f};
    CellSample plate = n.Cells(uv + warp, {10, 2}, 0.9f);
    float furrow = Smooth(0.0f, 0.3f, plate.f2 - plate.f1);
    // Short cross cracks break the long plates.
    CellSample cross = n.Cells(uv + warp, {10, 7}, 0.9f);
    furrow *= 0.35f + 0.65f * Smooth(0.0f, 0.08f, cross.f2 - cross.f1);
    float streaks = n.Fbm(uv + warp, {20, 4}, 3);
    float height = furrow * (0.45f + 0.55f * streaks);
    float moss = Smooth(0.55f, 0.7f, n.Fbm(uv, {3, 2}, 3)) * (1.0f - furrow);
    Color crevice = glm::mix(Rgb(0x231a14), Rgb(0x34421c), moss);
    Color c = glm::mix(crevice, Rgb(0x5f5142), Smooth(0.0f, 0.5f, height));
    c = glm::mix(c, Rgb(0x8a8172), Smooth(0.55f, 0.95f, height));
    return art::Shade(c, 0.9f + 0.2f * n.HashUnit(static_cast<int>(plate.id & 0xFFF), 3));
}

Color Spruce(Vector2 uv, const TileNoise& n) {
    CellSample scale = n.Cells(uv, {7, 11}, 0.8f);
    float edge = Smooth(0.0f, 0.18f, scale.f2 - scale.f1);
    float tint = static_cast<float>(scale.id & 0xFF) / 255.0f;
    Color plate = glm::mix(Rgb(0x6a3f2b), Rgb(0x93603f), tint);
    // Each scale is lighter at its lower lip, as if lifted off the trunk.
    float lip = Smooth(-0.4f, 0.4f, -scale.offset.y);
    plate = art::Shade(plate, 0.8f + 0.35f * lip);
    float grain = n.Fbm(uv, {16, 16}, 2);
    Color c = glm::mix(Rgb(0x25170f), plate, edge);
    return art::Shade(c, 0.85f + 0.3f * grain);
}

Color Birch(Vector2 uv, const TileNoise& n) {
    float cloud = n.Fbm(uv, {4, 6}, 3);
    Color c = glm::mix(Rgb(0xd9d4c8), Rgb(0xf2efe8), cloud);
    // Faint warm bands where the outer skin peels.
    c = glm::mix(c, Rgb(0xd8bfa0), 0.35f * Smooth(0.62f, 0.8f, n.Fbm(uv, {2, 14}, 2)));
    // Lenticels: short dark dashes across the trunk.
    CellSample dash = n.Cells(uv, {5, 26}, 0.7f);
    float lengthU = 0.18f + 0.22f * static_cast<float>(dash.id & 0xFF) / 255.0f;
    bool hasDash = ((dash.id >> 8) & 0xFF) < 150;
    float ink = hasDash ? (1.0f - Smooth(0.1f, 0.2f, std::abs(dash.offset.y))) *
                              (1.0f - Smooth(lengthU - 0.06f, lengthU, std::abs(dash.offset.x)))
                        : 0.0f;
    // Large black scars with ragged rims.
    float scar = Smooth(0.66f, 0.7f, n.Fbm(uv, {3, 5}, 4));
    ink = std::max(ink, scar);
    return glm::mix(c, Rgb(0x2b2824), ink);
}

}  // namespace

TextureRef MakeBarkTexture(const BarkDef& def) {
    TileNoise noise(def.seed);
    switch (def.kind) {
        case BarkKind::SPRUCE:
            return art::ShadeTexture(def.size, def.size, "bark spruce",
                                     [&](Vector2 uv) { return Spruce(uv, noise); });
        case BarkKind::BIRCH:
            return art::ShadeTexture(def.size, def.size, "bark birch",
                                     [&](Vector2 uv) { return Birch(uv, noise); });
        case BarkKind::OAK:
            break;
    }
    return art::ShadeTexture(def.size, def.size, "bark oak", [&](Vector2 uv) { return Oak(uv, noise); });
}

}  // namespace ho
