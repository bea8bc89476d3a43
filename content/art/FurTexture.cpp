#include "content/art/FurTexture.h"

#include <cmath>
#include <string>

#include "content/art/Shading.h"
#include "content/art/TileNoise.h"

namespace ho {
namespace {

using art::Rgb;
using art::Smooth;

constexpr const char* kSkinNames[SKIN_COUNT] = {"ace",   "gray",   "druid", "gold", "pink",
                                                "storm", "cyborg", "plain", "ice"};

struct FurColors {
    Color dark, base, light;
};

constexpr FurColors kColors[SKIN_COUNT] = {
    {Rgb(0x5a2412), Rgb(0xb5542a), Rgb(0xe08a58)},  // ace
    {Rgb(0x42403c), Rgb(0x7d7b78), Rgb(0xdad8d2)},  // gray
    {Rgb(0x3a3018), Rgb(0x6e5e36), Rgb(0xa09060)},  // druid
    {Rgb(0x8a5a14), Rgb(0xd9a62c), Rgb(0xffe08a)},  // gold
    {Rgb(0xa24d74), Rgb(0xe38fb0), Rgb(0xfbd0e2)},  // pink
    {Rgb(0x1c2233), Rgb(0x3c4a66), Rgb(0x7a8aa8)},  // storm
    {Rgb(0x2e3236), Rgb(0x6e7378), Rgb(0xb0b6bc)},  // cyborg
    {Rgb(0x6a3214), Rgb(0xc0682c), Rgb(0xe8a060)},  // plain
    {Rgb(0x5f8fb0), Rgb(0xa9d4ea), Rgb(0xeef8ff)},  // ice
};

float Fract(float x) {
    return x - std::floor(x);
}
float Triangle(float x) {
    return std::abs(2.0f * Fract(x) - 1.0f);
}  // 1 at whole numbers, 0 halfway

Vector2 Turn(Vector2 o, uint32_t id) {
    float angle = static_cast<float>(id & 0xFFFF) / 65535.0f * 6.2832f;
    float ca = std::cos(angle), sa = std::sin(angle);
    return {ca * o.x + sa * o.y, -sa * o.x + ca * o.y};
}

// The markings of each skin over its fur. Every repeat count below is a whole number,
// so the markings wrap with the tile.
Color Mark(int skin, Vector2 uv, const TileNoise& n, Color c, const FurColors& k) {
    switch (skin) {
        case 0: {  // ace: rows of white chevrons down the back
            float chevron = Fract(3.0f * uv.y + 0.8f * Triangle(3.0f * uv.x));
            float band = Smooth(0.0f, 0.04f, chevron) * Smooth(0.2f, 0.14f, chevron);
            return glm::mix(c, Rgb(0xf2ede2), 0.9f * band);
        }
        case 1: {  // gray: silver tips on scattered hairs
            float tips = Smooth(0.45f, 0.8f, n.Gradient(uv, glm::ivec2(90, 24)));
            return glm::mix(c, k.light, 0.75f * tips);
        }
        case 2: {  // druid: green leaves with pale midribs
            CellSample s = n.Cells(uv, glm::ivec2(5), 0.7f);
            if (s.id % 3 == 0)
                return c;
            Vector2 o = Turn(s.offset, s.id);
            float leaf = Smooth(1.0f, 0.85f, glm::length(Vector2{o.x / 0.42f, o.y / 0.2f}));
            Color green = glm::mix(Rgb(0x3f7a24), Rgb(0x6aa83a), static_cast<float>(s.id >> 24) / 255.0f);
            green = glm::mix(green, Rgb(0xb8d880), 0.6f * Smooth(0.03f, 0.0f, std::abs(o.y)));
            return glm::mix(c, green, leaf);
        }
        case 3: {  // gold: four-pointed sparkles and a soft sheen
            c = art::Shade(c, 0.95f + 0.08f * (0.5f + 0.5f * std::sin(6.2832f * 2.0f * (uv.x + uv.y))));
            CellSample s = n.Cells(uv, glm::ivec2(9), 0.8f);
            if (s.id % 3 != 0)
                return c;
            Vector2 o = glm::abs(s.offset);
            float star = Smooth(0.06f, 0.0f, std::min(o.x, o.y)) * Smooth(0.4f, 0.0f, o.x + o.y);
            return glm::mix(c, Rgb(0xfffbe0), star);
        }
        case 4: {  // pink: pale hearts
            CellSample s = n.Cells(uv, glm::ivec2(5), 0.5f);
            if (s.id % 2)
                return c;
            Vector2 p = -s.offset / 0.3f;
            p.y = -p.y + 0.3f;  // picture rows grow downwards; hearts stand upright
            float q = p.x * p.x + p.y * p.y - 1.0f;
            float heart = q * q * q - p.x * p.x * p.y * p.y * p.y;
            return glm::mix(c, Rgb(0xfde4ee), Smooth(0.05f, -0.05f, heart));
        }
        case 5: {  // storm: zigzag bolts with a glow
            float glow = 0.0f;
            for (int i = 0; i < 3; ++i) {
                float center = (static_cast<float>(i) + 0.5f) / 3.0f;
                float path = center + 0.05f * (Triangle(6.0f * uv.y + 0.37f * i) - 0.5f);
                float dx = std::abs(uv.x - path);
                dx = std::min(dx, 1.0f - dx);
                glow = std::max(glow, Smooth(0.05f, 0.0f, dx) * 0.5f + Smooth(0.008f, 0.003f, dx));
            }
            return glm::mix(c, Rgb(0xb8f0ff), std::min(glow, 1.0f));
        }
        case 6: {  // cyborg: brushed plates, seams, rivets, red lights
            Vector2 cell = glm::fract(uv * 4.0f);
            Vector2 edge = glm::min(cell, 1.0f - cell);
            c = art::Shade(c, 0.85f + 0.3f * n.Fbm(uv, glm::ivec2(4, 64), 1));
            c = art::Shade(c, 0.45f + 0.55f * Smooth(0.0f, 0.05f, std::min(edge.x, edge.y)));
            float rivet = Smooth(0.05f, 0.03f, glm::length(edge - Vector2(0.1f)));
            c = glm::mix(c, Rgb(0xd8dde2), rivet);
            CellSample s = n.Cells(uv, glm::ivec2(4), 0.0f);
            if (s.id % 4 == 0)
                c = glm::mix(c, Rgb(0xff3a20), Smooth(0.12f, 0.05f, s.f1));
            return c;
        }
        case 8: {  // ice: crystal facets with bright edges
            CellSample s = n.Cells(uv, glm::ivec2(6));
            c = art::Shade(c, 0.9f + 0.2f * static_cast<float>(s.id & 0xFF) / 255.0f);
            return glm::mix(c, Rgb(0xf8fdff), 0.8f * Smooth(0.06f, 0.0f, s.f2 - s.f1));
        }
        default:  // plain: darker saddle patches only
            return art::Shade(c, 0.85f + 0.2f * n.Fbm(uv, {2, 3}, 2));
    }
}

}  // namespace

TextureRef MakeFurTexture(const FurDef& def) {
    int skin = def.skin >= 0 && def.skin < SKIN_COUNT ? def.skin : 7;
    bool wings = def.part == FurPart::WINGS;
    TileNoise n(def.seed + static_cast<uint32_t>(skin) * 7u + (wings ? 1000u : 0u));
    FurColors k = kColors[skin];
    if (wings) {
        // The membrane is thinner fur: paler and with less contrast.
        k.dark = glm::mix(k.dark, k.base, 0.4f);
        k.base = glm::mix(k.base, k.light, 0.25f);
    }
    // The metal skin has no hair.
    float hair = skin == 6 ? 0.15f : 1.0f;
    std::string name = std::string("skin ") + kSkinNames[skin] + (wings ? " wings" : " body");
    return art::ShadeTexture(def.size, def.size, std::move(name), [&](Vector2 uv) {
        // Strands: noise stretched along v, sheared a whole tile so they lean a little.
        float strands = n.Gradient(uv + Vector2{uv.y, 0.0f}, glm::ivec2(48, 10));
        float fine = n.Gradient(uv, glm::ivec2(96, 20));
        float body = n.Fbm(uv, {3, 3}, 3);
        float t =
            std::clamp(0.5f + hair * (0.45f * strands + 0.2f * fine) + 0.5f * (body - 0.5f), 0.0f, 1.0f);
        Color c =
            t < 0.5f ? glm::mix(k.dark, k.base, t * 2.0f) : glm::mix(k.base, k.light, (t - 0.5f) * 0.8f);
        return Mark(skin, uv, n, c, k);
    });
}

}  // namespace ho
