#pragma once
// Scale then offset, per axis: how one UI element's coordinates map into its canvas (or into
// window pixels). UI elements scale but never rotate, so this is all the layout needs.
#include <algorithm>

#include "engine/core/Math.h"
#include "engine/ui/Rect.h"

namespace ho {

struct Affine2D {
    Vector2 scale{1.0f};
    Vector2 offset{0.0f};

    Vector2 Apply(Vector2 p) const { return offset + scale * p; }
    // Undefined for a zero scale; callers test `invertible()` first.
    Vector2 Invert(Vector2 p) const { return (p - offset) / scale; }
    bool invertible() const { return scale.x != 0.0f && scale.y != 0.0f; }
    // This mapping after `inner`: Then(inner).Apply(p) == Apply(inner.Apply(p)).
    Affine2D Then(const Affine2D& inner) const {
        return {scale * inner.scale, offset + scale * inner.offset};
    }
    // Scaling by `s` about the point `center`.
    static Affine2D ScaleAbout(Vector2 center, Vector2 s) { return {s, center * (Vector2{1.0f} - s)}; }
    // The rectangle `r` mapped, as a rectangle with positive size.
    Rect Apply(const Rect& r) const {
        Vector2 a = Apply(r.min()), b = Apply(r.max());
        Vector2 lo = glm::min(a, b), hi = glm::max(a, b);
        return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
    }
};

}  // namespace ho
