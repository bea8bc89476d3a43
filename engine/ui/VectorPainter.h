#pragma once
// A small vector drawing kit for the game's pictures (icons, bar frames, season pictures):
// shapes are rasterised with anti-aliased edges into a Texture2D, once, at start-up.
// Coordinates are pixels of the picture, origin top left, y down; a pixel's centre is at
// (x + 0.5, y + 0.5). Each shape is blended over what is already there.
//
//   VectorPainter p(64, 64, "eat icon");
//   p.Circle({32, 32}, 28, Color{0.9f, 0.5f, 0.2f, 1});
//   p.Stroke({{20, 40}, {32, 20}, {44, 40}}, 4, Color{1, 1, 1, 1});
//   image->sprite = {p.texture()};
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Paint.h"

namespace ho {

class VectorPainter {
public:
    // A transparent picture; sizes below 1 become 1.
    VectorPainter(int width, int height, std::string name = {});

    void Clear(Color color = {0.0f, 0.0f, 0.0f, 0.0f});
    void Circle(Vector2 center, float radius, const Paint& paint);
    // Corners rounded by `radius` (at most half the shorter side).
    void RoundedBox(Vector2 min, Vector2 max, float radius, const Paint& paint);
    // Any simple or self-crossing outline, filled by the non-zero winding rule.
    void Polygon(const std::vector<Vector2>& points, const Paint& paint);
    // A line of `width` pixels through `points`, with round ends and joins.
    void Stroke(const std::vector<Vector2>& points, float width, const Paint& paint, bool closed = false);
    void StrokeCircle(Vector2 center, float radius, float width, const Paint& paint);
    void StrokeRoundedBox(Vector2 min, Vector2 max, float radius, float width, const Paint& paint);
    // Lays a finished `picture` over the box `min`..`max`, scaled with bilinear filtering
    // and multiplied by `tint`: an icon drawn into a bigger picture. Only read, so several
    // painters may stamp one picture at once.
    void Stamp(const Texture2D& picture, Vector2 min, Vector2 max, Color tint = {1.0f, 1.0f, 1.0f, 1.0f});

    // The picture; every shape drawn bumps its version, so the renderer picks changes up.
    const TextureRef& texture() const { return texture_; }

private:
    // Blends `paint` over every pixel by the coverage that `distance` (signed, pixels,
    // negative inside) gives, within `min`..`max` grown by a pixel.
    template <class Distance>
    void Fill(Vector2 min, Vector2 max, const Paint& paint, Distance distance);
    void Blend(int x, int y, Color c, float coverage);

    TextureRef texture_;
};

}  // namespace ho
