/*
 * Draws antialiased shapes into a texture on the CPU. Each shape method reduces its outline to a
 * bounding box and a function giving the signed distance to the edge in pixels, negative inside.
 * Fill turns that distance into coverage for each pixel of the box, takes the colour from the
 * paint and hands both to Blend, which composites over what the texture holds. Stamp samples
 * another picture and goes to Blend directly. Shapes therefore pile up in call order, until Clear
 * overwrites every pixel.
 */
#include "engine/ui/VectorPainter.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace ho {
namespace {

// Projects `p` onto the line and clamps to the ends. When a == b, t stays 0 and the result is the
// distance to that point.
float SegmentDistance(Vector2 p, Vector2 a, Vector2 b) {
    Vector2 ab = b - a;
    float length2 = glm::dot(ab, ab);
    float t = length2 > 0.0f ? std::clamp(glm::dot(p - a, ab) / length2, 0.0f, 1.0f) : 0.0f;
    return glm::length(p - (a + ab * t));
}

// `q` is measured from the corner of the box shrunk by r. For a box (0, 0)..(10, 4) with radius 1
// and p = (12, 2), q = (3, -1) and the result is 3 + 0 - 1 = 2. The corners must come in sorted: a
// negative half size would give std::clamp an upper bound below its lower one.
float RoundedBoxDistance(Vector2 p, Vector2 min, Vector2 max, float radius) {
    Vector2 half = (max - min) * 0.5f;
    float r = std::clamp(radius, 0.0f, std::min(half.x, half.y));
    Vector2 q = glm::abs(p - (min + half)) - (half - Vector2{r});
    return glm::length(glm::max(q, Vector2{0.0f})) + std::min(std::max(q.x, q.y), 0.0f) - r;
}

bool Finite(Vector2 v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}

// Whether `p` lies farther than `reach` outside the box round segment a-b: then the segment
// is farther than `reach` from it, and a shape whose edge it is cannot cover `p` partly.
// Most pixels of a shape's box are far from most of its edges, so this skips nearly all of
// the distance computations.
bool BeyondReach(Vector2 p, Vector2 a, Vector2 b, float reach) {
    return p.x < std::min(a.x, b.x) - reach || p.x > std::max(a.x, b.x) + reach ||
           p.y < std::min(a.y, b.y) - reach || p.y > std::max(a.y, b.y) + reach;
}

}  // namespace

VectorPainter::VectorPainter(int width, int height, std::string name)
    : texture_(std::make_shared<Texture2D>(std::max(width, 1), std::max(height, 1), std::move(name))) {
    texture_->repeat = false;
}

void VectorPainter::Clear(Color color) {
    for (int y = 0; y < texture_->height; ++y)
        for (int x = 0; x < texture_->width; ++x)
            texture_->SetPixel(x, y, color);
    ++texture_->version;
}

void VectorPainter::Blend(int x, int y, Color c, float coverage) {
    float a = c.a * coverage;
    if (a <= 0.0f)
        return;
    if (a >= 1.0f) {  // covers what is there: most of a filled shape's pixels
        texture_->SetPixel(x, y, Color{Vector3(c), 1.0f});
        return;
    }
    // `outA` is at least `a`, which is above zero here, so the division is defined. Half coverage
    // over a fully transparent pixel keeps the source colour unchanged and stores alpha 0.5.
    Color d = texture_->GetPixel(x, y);
    float outA = a + d.a * (1.0f - a);
    // Straight (not premultiplied) alpha, as the texture stores it.
    Vector3 rgb = (Vector3(c) * a + Vector3(d) * d.a * (1.0f - a)) / outA;
    texture_->SetPixel(x, y, Color{rgb, outA});
}

template <class Distance>
void VectorPainter::Fill(Vector2 min, Vector2 max, const Paint& paint, Distance distance) {
    // Converting NaN or infinity to int is undefined, so such bounds draw nothing.
    if (!Finite(min) || !Finite(max))
        return;
    // The margin of one pixel holds the outer half of the edge ramp. Clipping to the texture
    // leaves the loops empty for a shape wholly outside it.
    int x0 = std::max(0, static_cast<int>(std::floor(min.x - 1.0f)));
    int y0 = std::max(0, static_cast<int>(std::floor(min.y - 1.0f)));
    int x1 = std::min(texture_->width, static_cast<int>(std::ceil(max.x + 1.0f)));
    int y1 = std::min(texture_->height, static_cast<int>(std::ceil(max.y + 1.0f)));
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            Vector2 p{x + 0.5f, y + 0.5f};
            // A one-pixel ramp centred on the edge: half covered where the edge crosses the centre.
            float coverage = std::clamp(0.5f - distance(p), 0.0f, 1.0f);
            if (coverage > 0.0f)
                Blend(x, y, paint.At(p), coverage);
        }
    ++texture_->version;
}

void VectorPainter::Circle(Vector2 center, float radius, const Paint& paint) {
    // Written negated so that a NaN radius is rejected too.
    if (!(radius > 0.0f))
        return;
    Fill(center - Vector2{radius}, center + Vector2{radius}, paint,
         [&](Vector2 p) { return glm::length(p - center) - radius; });
}

void VectorPainter::RoundedBox(Vector2 min, Vector2 max, float radius, const Paint& paint) {
    Vector2 lo = glm::min(min, max), hi = glm::max(min, max);
    Fill(lo, hi, paint, [&](Vector2 p) { return RoundedBoxDistance(p, lo, hi, radius); });
}

void VectorPainter::Polygon(const std::vector<Vector2>& points, const Paint& paint) {
    // Each point is checked because a NaN can get lost in the min and max below, and Fill sees
    // only the bounds.
    if (points.size() < 3 || !std::all_of(points.begin(), points.end(), Finite))
        return;
    Vector2 lo{std::numeric_limits<float>::max()}, hi{std::numeric_limits<float>::lowest()};
    for (Vector2 v : points) {
        lo = glm::min(lo, v);
        hi = glm::max(hi, v);
    }
    const size_t n = points.size();
    Fill(lo, hi, paint, [&](Vector2 p) {
        float nearest = std::numeric_limits<float>::max();
        int winding = 0;
        for (size_t i = 0; i < n; ++i) {
            Vector2 a = points[i], b = points[(i + 1) % n];
            // Coverage is partial only within half a pixel of an edge. If all edges are skipped,
            // `nearest` stays huge and the winding alone decides between full and none.
            if (!BeyondReach(p, a, b, 1.0f))
                nearest = std::min(nearest, SegmentDistance(p, a, b));
            float side = (b.x - a.x) * (p.y - a.y) - (p.x - a.x) * (b.y - a.y);
            // Nonzero winding: either direction of travel fills, and so do parts overlapped in the
            // same direction. Each edge includes its lower end and excludes its upper one, so a
            // ray through a shared vertex counts it once and horizontal edges never count.
            if (a.y <= p.y && b.y > p.y && side > 0.0f)
                ++winding;
            if (a.y > p.y && b.y <= p.y && side < 0.0f)
                --winding;
        }
        return winding != 0 ? -nearest : nearest;
    });
}

void VectorPainter::Stroke(const std::vector<Vector2>& points, float width, const Paint& paint, bool closed) {
    if (points.empty() || !(width > 0.0f) || !std::all_of(points.begin(), points.end(), Finite))
        return;
    Vector2 lo = points[0], hi = points[0];
    for (Vector2 v : points) {
        lo = glm::min(lo, v);
        hi = glm::max(hi, v);
    }
    const float half = width * 0.5f;
    // A single point becomes a segment onto itself, which draws a round dot. Three points give two
    // segments when open, three when closed.
    const size_t segments = points.size() == 1 ? 1 : points.size() - (closed ? 0 : 1);
    Fill(lo - Vector2{half}, hi + Vector2{half}, paint, [&](Vector2 p) {
        float nearest = std::numeric_limits<float>::max();
        for (size_t i = 0; i < segments; ++i) {
            Vector2 a = points[i], b = points[(i + 1) % points.size()];
            if (!BeyondReach(p, a, b, half + 1.0f))
                nearest = std::min(nearest, SegmentDistance(p, a, b));
        }
        // Taking the nearest segment makes caps and joins round, and blends each pixel once, so a
        // translucent stroke does not darken where it crosses itself.
        return nearest - half;
    });
}

void VectorPainter::StrokeCircle(Vector2 center, float radius, float width, const Paint& paint) {
    if (!(radius > 0.0f) || !(width > 0.0f))
        return;
    Vector2 reach{radius + width * 0.5f};
    // The width straddles the circle, half on each side. Once it exceeds twice the radius, the
    // hole closes and a disc is left.
    Fill(center - reach, center + reach, paint,
         [&](Vector2 p) { return std::abs(glm::length(p - center) - radius) - width * 0.5f; });
}

void VectorPainter::StrokeRoundedBox(Vector2 min, Vector2 max, float radius, float width,
                                     const Paint& paint) {
    if (!(width > 0.0f))
        return;
    Vector2 lo = glm::min(min, max), hi = glm::max(min, max);
    Vector2 reach{width * 0.5f};
    // Outside a corner the distance is measured to the corner point, so the stroke's outer corners
    // are round even with radius 0.
    Fill(lo - reach, hi + reach, paint,
         [&](Vector2 p) { return std::abs(RoundedBoxDistance(p, lo, hi, radius)) - width * 0.5f; });
}

// Interpolated with premultiplied colour, so the clear pixels round a shape (black and
// transparent) leave no dark fringe.
void VectorPainter::Stamp(const Texture2D& picture, Vector2 min, Vector2 max, Color tint) {
    Vector2 lo = glm::min(min, max), hi = glm::max(min, max);
    if (!Finite(lo) || !Finite(hi) || picture.width <= 0 || picture.height <= 0 ||
        picture.pixels.size() < static_cast<size_t>(picture.width) * picture.height * 4 ||
        hi.x - lo.x <= 0.0f || hi.y - lo.y <= 0.0f)
        return;
    auto premultiplied = [&](int x, int y) {
        Color c = picture.GetPixel(std::clamp(x, 0, picture.width - 1), std::clamp(y, 0, picture.height - 1));
        return Color{Vector3(c) * c.a, c.a};
    };
    const Vector2 scale =
        Vector2{static_cast<float>(picture.width), static_cast<float>(picture.height)} / (hi - lo);
    // No margin as in Fill, since there is no edge ramp: pixels the box only partly covers are
    // drawn at full coverage.
    int x0 = std::max(0, static_cast<int>(std::floor(lo.x)));
    int y0 = std::max(0, static_cast<int>(std::floor(lo.y)));
    int x1 = std::min(texture_->width, static_cast<int>(std::ceil(hi.x)));
    int y1 = std::min(texture_->height, static_cast<int>(std::ceil(hi.y)));
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            // Texel centres lie at half coordinates, hence the shift. With 4 texels across 8
            // pixels, pixel 1 maps to 1.5 * 0.5 - 0.5 = 0.25, three quarters texel 0 and one
            // quarter texel 1. Pixel 0 maps to -0.25, where clamping repeats the border texel.
            Vector2 at = (Vector2{x + 0.5f, y + 0.5f} - lo) * scale - Vector2{0.5f};
            Vector2 cell = glm::floor(at), t = at - cell;
            int cx = static_cast<int>(cell.x), cy = static_cast<int>(cell.y);
            Color c = glm::mix(glm::mix(premultiplied(cx, cy), premultiplied(cx + 1, cy), t.x),
                               glm::mix(premultiplied(cx, cy + 1), premultiplied(cx + 1, cy + 1), t.x), t.y);
            // Also keeps the division below from dividing by zero as it returns to the straight
            // alpha Blend takes.
            if (c.a <= 0.0f)
                continue;
            Blend(x, y, Color{Vector3(c) / c.a, c.a} * tint, 1.0f);
        }
    ++texture_->version;
}

}  // namespace ho
