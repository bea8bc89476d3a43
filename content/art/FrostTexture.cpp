#include "content/art/FrostTexture.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "content/art/Shading.h"
#include "content/art/TileNoise.h"

namespace ho {
namespace {

// Frost forms where the frost field is above a stage's threshold. Falling thresholds and
// rising opacity make each stage cover everything the one before did.
constexpr float kThreshold[FROST_STAGES] = {2.0f, 0.52f, 0.47f, 0.4f, 0.3f};
constexpr float kOpacity[FROST_STAGES] = {0.0f, 0.75f, 0.82f, 0.9f, 1.0f};

// How much each point wants to frost (0..1) and the colour its ice takes: shared by all
// stages, which differ only in how much of the field they let freeze.
struct FrostField {
    int size = 0;
    std::vector<float> field;
    std::vector<float> vein;  // 0..1, 1 on a crystal vein
    std::vector<Color> ice;
};

FrostField MakeField(FurPart part, int size, uint32_t seed) {
    using art::Rgb;
    using art::Smooth;
    int detail = part == FurPart::WINGS ? 2 : 1;
    TileNoise n(seed + (part == FurPart::WINGS ? 500u : 0u));
    FrostField f;
    f.size = size;
    art::ForEachTexel(size, size, [&](Vector2 uv) {
        // Frost creeps in from cold patches and grows along feathery crystal veins (ridges of
        // the noise, where it crosses zero).
        float coarse = 1.0f - std::abs(n.Gradient(uv, glm::ivec2(9) * detail));
        float fine = 1.0f - std::abs(n.Gradient(uv + Vector2{0.5f, 0.25f}, glm::ivec2(23) * detail));
        float needles = 0.6f * coarse * coarse * coarse * coarse + 0.4f * fine * fine * fine * fine;
        f.field.push_back(0.75f * n.Fbm(uv, glm::ivec2(3) * detail, 4) + 0.25f * needles);
        f.vein.push_back(std::min(1.0f, 1.6f * needles));
        float sparkle = n.HashUnit(static_cast<int>(uv.x * 4096.0f), static_cast<int>(uv.y * 4096.0f));
        f.ice.push_back(glm::mix(Rgb(0xbcd8ee), Rgb(0xffffff), 0.6f * needles + 0.4f * sparkle * sparkle));
    });
    return f;
}

TextureRef StageTexture(const FrostField& f, FurPart part, int stage) {
    stage = std::clamp(stage, 0, FROST_STAGES - 1);
    std::string name =
        "frost " + std::string(part == FurPart::WINGS ? "wings " : "body ") + std::to_string(stage);
    auto texture = std::make_shared<Texture2D>(f.size, f.size, std::move(name));
    float threshold = kThreshold[stage], opacity = kOpacity[stage];
    for (size_t i = 0; i < f.field.size(); ++i) {
        Color c = f.ice[i];
        // Soft-edged patches, densest along the crystal veins.
        float cover = art::Smooth(threshold, threshold + 0.12f, f.field[i]);
        c.a = stage == 0 ? 0.0f : opacity * cover * (0.6f + 0.4f * f.vein[i]);
        for (int k = 0; k < 4; ++k)
            texture->pixels[i * 4 + k] = static_cast<uint8_t>(std::clamp(c[k], 0.0f, 1.0f) * 255.0f + 0.5f);
    }
    return texture;
}

}  // namespace

TextureRef MakeFrostTexture(const FrostDef& def) {
    return StageTexture(MakeField(def.part, def.size, def.seed), def.part, def.stage);
}

std::vector<TextureRef> MakeFrostTextures(FurPart part, int size, uint32_t seed) {
    FrostField field = MakeField(part, size, seed);
    std::vector<TextureRef> out;
    for (int stage = 0; stage < FROST_STAGES; ++stage)
        out.push_back(StageTexture(field, part, stage));
    return out;
}

}  // namespace ho
