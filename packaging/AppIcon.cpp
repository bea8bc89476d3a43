#include "packaging/AppIcon.h"

#include <algorithm>
#include <tuple>
#include <vector>

#include "engine/ui/VectorPainter.h"

namespace ho {

TextureRef AppIcon::Draw(int size) {
    size = std::max(size, 16);
    VectorPainter p(size, size, "app icon");
    // Drawn on a 256 x 256 grid and scaled, so every size shows the same picture.
    const float k = static_cast<float>(size) / 256.0f;
    auto at = [k](float x, float y) { return Vector2(x, y) * k; };
    auto path = [k](std::vector<Vector2> points) {
        for (Vector2& point : points)
            point *= k;
        return points;
    };

    const Color sky{0.62f, 0.82f, 0.52f, 1.0f}, meadow{0.2f, 0.45f, 0.22f, 1.0f};
    const Color leaves{0.13f, 0.36f, 0.17f, 1.0f}, bark{0.38f, 0.25f, 0.14f, 1.0f};
    const Color fur{0.86f, 0.46f, 0.16f, 1.0f}, furLight{0.98f, 0.7f, 0.38f, 1.0f};
    const Color dark{0.12f, 0.07f, 0.04f, 1.0f};

    p.RoundedBox(at(12, 12), at(244, 244), 48 * k, Paint::Linear(sky, at(0, 12), meadow, at(0, 244)));
    // The oak behind: trunk and a crown of overlapping discs.
    p.RoundedBox(at(156, 110), at(184, 232), 8 * k, bark);
    for (auto [x, y, r] : {std::tuple{170.0f, 78.0f, 50.0f}, std::tuple{124.0f, 96.0f, 40.0f},
                           std::tuple{208.0f, 108.0f, 34.0f}, std::tuple{166.0f, 122.0f, 36.0f}})
        p.Circle(at(x, y), r * k, leaves);
    p.Polygon(path({{12, 214}, {90, 196}, {180, 204}, {244, 192}, {244, 244}, {12, 244}}), meadow);

    // The squirrel: a curled tail behind a round body, head, ear, eye and an acorn.
    const std::vector<Vector2> tail = path({{96, 206}, {58, 186}, {40, 146}, {46, 104}, {72, 82}, {100, 92}});
    p.Stroke(tail, 40 * k, fur);
    p.Stroke(tail, 18 * k, furLight);
    p.Circle(at(104, 190), 34 * k, fur);
    p.Circle(at(110, 200), 18 * k, furLight);
    p.Polygon(path({{120, 140}, {126, 108}, {142, 134}}), fur);
    p.Circle(at(134, 152), 26 * k, fur);
    p.Circle(at(144, 148), 4.5f * k, dark);
    p.Circle(at(159, 158), 3.5f * k, dark);
    p.Circle(at(142, 186), 10 * k, Color{0.62f, 0.4f, 0.18f, 1.0f});
    p.RoundedBox(at(130, 172), at(154, 182), 5 * k, bark);
    p.Stroke(path({{142, 172}, {144, 166}}), 3 * k, dark);
    return p.texture();
}

}  // namespace ho
