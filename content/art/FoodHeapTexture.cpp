#include "content/art/FoodHeapTexture.h"

#include <cmath>

#include "content/art/Shading.h"
#include "content/art/TileNoise.h"

namespace ho {
namespace {

using art::Rgb;
using art::Smooth;

// Light on a rounded shape from its local coordinates scaled to the unit disc: brighter
// towards the upper left, darker at the rim.
float RoundLight(Vector2 p) {
    float r2 = glm::dot(p, p);
    float z = std::sqrt(std::max(0.0f, 1.0f - r2));
    return 0.55f + 0.45f * std::clamp(-0.45f * p.x - 0.55f * p.y + 0.7f * z, 0.0f, 1.0f);
}

// The sample's position relative to its cell's item, turned by the item's own angle.
Vector2 Local(const CellSample& s) {
    float angle = static_cast<float>(s.id & 0xFFFF) / 65535.0f * 6.2832f;
    float ca = std::cos(angle), sa = std::sin(angle);
    Vector2 p = -s.offset;
    return {ca * p.x + sa * p.y, -sa * p.x + ca * p.y};
}

// Coverage of an acorn (cap and nut) at `p`, and its colour.
float Acorn(Vector2 p, float tone, Color& out) {
    Vector2 nut = (p - Vector2(0.0f, 0.08f)) / Vector2(0.27f, 0.36f);
    Vector2 cap = (p - Vector2(0.0f, -0.2f)) / Vector2(0.31f, 0.18f);
    float inNut = Smooth(1.0f, 0.85f, glm::length(nut));
    float inCap = Smooth(1.0f, 0.85f, glm::length(cap)) * (p.y < -0.12f ? 1.0f : 0.0f);
    if (inCap > 0.0f) {
        // The cap's scales: a small cross-hatch.
        float scales = 0.5f + 0.5f * std::sin(p.x * 60.0f) * std::sin(p.y * 60.0f);
        out = art::Shade(glm::mix(Rgb(0x5a3e22), Rgb(0x7c5a34), scales), RoundLight(cap));
        return inCap;
    }
    out = art::Shade(glm::mix(Rgb(0x8e5a22), Rgb(0xc48c3e), tone), RoundLight(nut));
    return inNut;
}

float Berry(Vector2 p, uint32_t id, Color& out) {
    constexpr Color kinds[] = {Rgb(0xb3202c), Rgb(0x5a2a6a), Rgb(0x2a3a8a)};
    Vector2 q = p / 0.24f;
    out = art::Shade(kinds[id % 3], RoundLight(q));
    // A small bright glint.
    out = glm::mix(out, Color(1.0f), 0.7f * Smooth(0.22f, 0.08f, glm::length(q - Vector2(-0.35f, -0.4f))));
    return Smooth(1.0f, 0.85f, glm::length(q));
}

float Hazelnut(Vector2 p, float tone, Color& out) {
    Vector2 q = p / Vector2(0.3f, 0.27f);
    out = art::Shade(glm::mix(Rgb(0x7a4a24), Rgb(0xa06a38), tone), RoundLight(q));
    // The pale scar where it grew.
    out = glm::mix(out, Rgb(0xc8b080), Smooth(0.35f, 0.25f, glm::length(q - Vector2(0.0f, 0.75f))));
    return Smooth(1.0f, 0.85f, glm::length(q));
}

}  // namespace

TextureRef MakeFoodHeapTexture(const FoodHeapDef& def) {
    TileNoise n(def.seed);
    return art::ShadeTexture(def.size, def.size, "food heap", [&](Vector2 uv) {
        // Deep shade between the pieces.
        Color c = glm::mix(Rgb(0x2e2012), Rgb(0x54381c), n.Fbm(uv, {8, 8}, 2));
        Color piece;
        // Two layers of acorns, then berries and hazelnuts lying on them. Each cell draws
        // only its own piece, so the points keep near their cell centres (little jitter) and
        // the pieces stay inside their cells rather than being cut off at the borders.
        for (auto [cells, shift] : {std::pair{glm::ivec2(4, 4), Vector2(0.0f)},
                                    std::pair{glm::ivec2(5, 5), Vector2(0.37f, 0.13f)}}) {
            CellSample acorn = n.Cells(uv + shift, cells, 0.25f);
            float tone = static_cast<float>((acorn.id >> 16) & 0xFF) / 255.0f;
            float cover = Acorn(Local(acorn) * 1.05f, tone, piece);
            c = art::Shade(c, 1.0f - 0.35f * Smooth(0.5f, 0.3f, acorn.f1) * (1.0f - cover));
            c = glm::mix(c, piece, cover);
        }
        CellSample front = n.Cells(uv + Vector2(0.45f, 0.62f), {6, 6}, 0.6f);
        uint32_t kind = (front.id >> 20) % 4;
        if (kind == 3)
            return c;
        Vector2 p = Local(front);
        float frontTone = static_cast<float>((front.id >> 8) & 0xFF) / 255.0f;
        float cover = kind == 2 ? Hazelnut(p, frontTone, piece) : Berry(p, front.id, piece);
        // A soft shadow around each front piece sets it on the heap.
        c = art::Shade(c, 1.0f - 0.4f * Smooth(0.45f, 0.25f, glm::length(p)) * (1.0f - cover));
        return glm::mix(c, piece, cover);
    });
}

}  // namespace ho
