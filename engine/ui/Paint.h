#pragma once
// How a vector shape is filled: one colour, or a linear gradient between two points.
#include "engine/core/Math.h"

namespace ho {

struct Paint {
    Color color{1.0f, 1.0f, 1.0f, 1.0f};
    Color endColor{1.0f, 1.0f, 1.0f, 1.0f};  // the gradient's colour at `to`
    Vector2 from{0.0f};                      // gradient axis, pixels; from == to: plain `color`
    Vector2 to{0.0f};

    Paint() = default;
    Paint(Color c) : color(c), endColor(c) {}  // NOLINT: a colour is a paint
    static Paint Linear(Color fromColor, Vector2 fromPoint, Color toColor, Vector2 toPoint) {
        Paint p(fromColor);
        p.endColor = toColor;
        p.from = fromPoint;
        p.to = toPoint;
        return p;
    }
    Color At(Vector2 p) const {
        Vector2 axis = to - from;
        float length2 = glm::dot(axis, axis);
        if (length2 <= 0.0f)
            return color;
        return glm::mix(color, endColor, glm::clamp(glm::dot(p - from, axis) / length2, 0.0f, 1.0f));
    }
};

}  // namespace ho
