#include "game/ui/SkinPortraits.h"

#include <cmath>
#include <string>

#include "game/ui/PicturePainting.h"

namespace ho {
namespace {

constexpr float S = static_cast<float>(SkinPortraits::SIZE);
// How many fur tiles across a portrait: the hair stays as fine as on the squirrel's back.
constexpr float FUR_TILES = 2.5f;

const Color DARK{0.10f, 0.07f, 0.05f, 1.0f};

std::vector<Vector2> Ellipse(Vector2 centre, Vector2 radius, float turn = 0.0f, int steps = 36) {
    std::vector<Vector2> points;
    const float c = std::cos(turn), s = std::sin(turn);
    for (int k = 0; k < steps; ++k) {
        const float a = TAU * static_cast<float>(k) / static_cast<float>(steps);
        const Vector2 p{radius.x * std::cos(a), radius.y * std::sin(a)};
        points.push_back(centre + Vector2{c * p.x - s * p.y, s * p.x + c * p.y});
    }
    return points;
}

// The silhouette in the portrait's own 256-pixel units, scaled by `k`; `grow` widens every
// part by that many units (a rim behind it).
struct Shapes {
    float k;
    Vector2 P(float x, float y) const { return {x * k, y * k}; }
    float L(float v) const { return v * k; }

    void Tail(VectorPainter& p, const Paint& fill) const {
        p.Stroke({P(112, 214), P(80, 194), P(60, 154), P(58, 108), P(72, 70), P(102, 46), P(136, 44), P(152, 62)},
                 L(44), fill);
    }
    void Body(VectorPainter& p, const Paint& fill, float grow = 0.0f) const {
        p.Polygon(Ellipse(P(156, 164), {L(38 + grow), L(54 + grow)}, 0.3f), fill);  // torso
        p.Circle(P(140, 196), L(32 + grow), fill);                                   // haunch
        p.Polygon(Ellipse(P(178, 226), {L(26 + grow), L(8 + grow)}), fill);          // hind foot
        p.Circle(P(178, 96), L(28 + grow), fill);                                    // head
        p.Polygon(Ellipse(P(202, 104), {L(16 + grow), L(12 + grow)}), fill);         // snout
        p.Polygon({P(162, 78), P(164, 40), P(184, 72)}, fill);                       // ears
        p.Polygon({P(178, 72), P(190, 42), P(198, 78)}, fill);
        p.Stroke({P(172, 132), P(190, 150)}, L(13 + 2 * grow), fill);               // forearm
    }
};

void PaintBadge(VectorPainter& p) {
    p.Circle({S * 0.5f, S * 0.5f}, S * 0.48f,
             Paint::Linear(Color{0.93f, 0.90f, 0.78f, 1}, {0, 0}, Color{0.62f, 0.72f, 0.50f, 1}, {0, S}));
    p.StrokeCircle({S * 0.5f, S * 0.5f}, S * 0.47f, 5, Color{1, 1, 1, 0.8f});
}

// The fur over the silhouette: each covered pixel takes the fur texel under it, darkened by
// the shading painted into `mask`, and is laid over `out`.
void LayFur(const Texture2D& mask, const Texture2D* fur, Texture2D& out) {
    for (int y = 0; y < out.height; ++y) {
        for (int x = 0; x < out.width; ++x) {
            const Color m = mask.GetPixel(x, y);
            if (m.a <= 0.0f)
                continue;
            Color f{0.6f, 0.6f, 0.6f, 1.0f};
            if (fur && fur->width > 0 && fur->height > 0) {
                const int u = static_cast<int>(x * FUR_TILES * fur->width / S) % fur->width;
                const int v = static_cast<int>(y * FUR_TILES * fur->height / S) % fur->height;
                f = fur->GetPixel(u, v);
            }
            const Color d = out.GetPixel(x, y);
            const Vector3 shaded = Vector3(f) * Vector3(m);
            const float a = m.a + d.a * (1.0f - m.a);
            out.SetPixel(x, y, Color{(shaded * m.a + Vector3(d) * d.a * (1.0f - m.a)) / a, a});
        }
    }
}

void PaintDetails(VectorPainter& p) {
    const Shapes s{1.0f};
    // The inside of the near ear, over the fur.
    p.Polygon({s.P(182, 68), s.P(190, 50), s.P(194, 72)}, Color{0.95f, 0.7f, 0.7f, 0.55f});
    // An acorn in the paws.
    p.Polygon(Ellipse(s.P(202, 154), {s.L(11), s.L(14)}), Color{0.78f, 0.52f, 0.22f, 1});
    p.Polygon(Ellipse(s.P(202, 142), {s.L(13), s.L(6)}), Color{0.45f, 0.30f, 0.14f, 1});
    p.Stroke({s.P(202, 136), s.P(205, 129)}, 3, Color{0.45f, 0.30f, 0.14f, 1});
    p.Circle(s.P(192, 156), s.L(7), Color{0, 0, 0, 0.18f});  // the paw's shadow on the acorn
    // Eye with its glint, and the nose.
    p.Circle(s.P(186, 90), s.L(6), DARK);
    p.Circle(s.P(188, 88), s.L(2), Color{1, 1, 1, 0.9f});
    p.Circle(s.P(217, 102), s.L(4.5f), DARK);
    p.Stroke({s.P(206, 113), s.P(212, 115)}, 2, Color{0.1f, 0.07f, 0.05f, 0.6f});
}

void PaintPortrait(VectorPainter& out, const TextureRef& fur) {
    PaintBadge(out);
    VectorPainter mask(SkinPortraits::SIZE, SkinPortraits::SIZE);
    const Shapes s{1.0f};
    // Shading: lit from the upper left, the tail darker than the body, and a dark rim where
    // the body lies over the tail.
    s.Tail(mask, Paint::Linear(Color{0.85f, 0.85f, 0.85f, 1}, {40, 40}, Color{0.5f, 0.5f, 0.5f, 1}, {110, 230}));
    s.Body(mask, Color{0.3f, 0.3f, 0.3f, 1}, 3.0f);
    s.Body(mask, Paint::Linear(Color{1, 1, 1, 1}, {150, 70}, Color{0.66f, 0.66f, 0.66f, 1}, {150, 236}));
    LayFur(*mask.texture(), fur.get(), *out.texture());
    PaintDetails(out);
}

}  // namespace

void SkinPortraits::PaintSilhouette(VectorPainter& painter, float size, const Paint& fill) {
    const Shapes s{size / S};
    s.Tail(painter, fill);
    s.Body(painter, fill);
}

std::vector<Sprite> SkinPortraits::Make(const std::vector<TextureRef>& bodyFur) {
    PicturePainting painting;
    std::vector<Sprite> portraits;
    for (size_t i = 0; i < bodyFur.size(); ++i) {
        const std::string name = "skin portrait " + std::to_string(i);
        portraits.push_back(
            painting.Draw(name.c_str(), SIZE, SIZE, [fur = bodyFur[i]](VectorPainter& p) { PaintPortrait(p, fur); }));
    }
    painting.Finish();
    return portraits;
}

}  // namespace ho
