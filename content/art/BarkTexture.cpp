#include "content/art/BarkTexture.h"

#include <cmath>

#include "content/art/Shading.h"
#include "content/art/TileNoise.h"

namespace ho {
namespace {

using art::Rgb;
using art::Smooth;

Color Oak(Vector2 uv, const TileNoise& n) {
    // Long ridges between deep furrows, running up the trunk and bent by a slow warp.
    Vector2 warp{0.06f * (n.Fbm(uv, {2, 3}, 2) - 0.5f), 0.0f};
    CellSample plate = n.Cells(uv + warp, {12, 2}, 0.9f);
    float furrow = Smooth(0.0f, 0.35f, (plate.f2 - plate.f1) * (0.7f + 0.6f * n.Fbm(uv, {6, 12}, 2)));
    float streaks = n.Fbm(uv + warp, {24, 3}, 3);
    float height = furrow * (0.4f + 0.6f * streaks);
    float moss = Smooth(0.55f, 0.7f, n.Fbm(uv, {3, 2}, 3)) * (1.0f - furrow);
    Color crevice = glm::mix(Rgb(0x231a14), Rgb(0x34421c), moss);
    Color c = glm::mix(crevice, Rgb(0x5f5142), Smooth(0.0f, 0.5f, height));
    c = glm::mix(c, Rgb(0x8a8172), Smooth(0.55f, 0.95f, height));
    return art::Shade(c, 0.9f + 0.2f * static_cast<float>(plate.id & 0xFF) / 255.0f);
}

Color Spruce(Vector2 uv, const TileNoise& n) {
    // Thin flakes of uneven size: wide soft gaps, each flake its own grey-brown.
    float gapWidth = 0.08f + 0.16f * n.Fbm(uv, {5, 5}, 2);
    CellSample flake = n.Cells(uv, {14, 18}, 1.0f);
    float edge = Smooth(0.0f, gapWidth, flake.f2 - flake.f1);
    float tint = static_cast<float>(flake.id & 0xFF) / 255.0f;
    Color plate = glm::mix(Rgb(0x5a3d2c), Rgb(0x86634a), tint);
    plate = glm::mix(plate, Rgb(0x8d847a),
                     0.35f * Smooth(0.6f, 0.9f, static_cast<float>((flake.id >> 8) & 0xFF) / 255.0f));
    // Each flake is lighter at its lower lip, as if lifted off the trunk.
    plate = art::Shade(plate, 0.8f + 0.3f * Smooth(-0.4f, 0.4f, -flake.offset.y));
    Color c = glm::mix(Rgb(0x2a1b12), plate, edge);
    return art::Shade(c, 0.85f + 0.3f * n.Fbm(uv, {20, 20}, 2));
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
