/*
 * Computes the pixels per canvas unit from the drawable's size or the DPI scale, and replaces an
 * unusable result with 1.
 */
#include "engine/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Reflect.h"

namespace ho {

void CanvasScaler::Reflect(Reflector& r) {
    r.Field("uiScaleMode", uiScaleMode);
    r.Field("referenceResolution", referenceResolution);
    r.Field("screenMatchMode", screenMatchMode);
    r.Field("matchWidthOrHeight", matchWidthOrHeight);
    r.Field("scaleFactor", scaleFactor);
}

float CanvasScaler::ScaleFor(Vector2 screen, float dpiScale) const {
    float scale = 1.0f;
    if (uiScaleMode == ScaleMode::CONSTANT_PIXEL_SIZE) {
        scale = scaleFactor * (dpiScale > 0.0f ? dpiScale : 1.0f);
    } else if (referenceResolution.x > 0.0f && referenceResolution.y > 0.0f && screen.x > 0.0f &&
               screen.y > 0.0f) {
        const float byWidth = screen.x / referenceResolution.x;
        const float byHeight = screen.y / referenceResolution.y;
        if (screenMatchMode == ScreenMatchMode::EXPAND) {
            scale = std::min(byWidth, byHeight);
        } else {
            const float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
            const float logWidth = std::log2(byWidth);
            // Blending the logarithms gives byWidth^(1 - match) * byHeight^match: scales 2 and 0.5
            // at match 0.5 give exp2(1 + (-1 - 1) * 0.5) = 1, where a plain average would give
            // 1.25.
            scale = std::exp2(logWidth + (std::log2(byHeight) - logWidth) * match);
        }
    } else if (!warned_) {
        warned_ = true;
        Log::Warn("CanvasScaler on {}: reference resolution ({}, {}) has no area, using scale 1", name(),
                  referenceResolution.x, referenceResolution.y);
    }
    // The layout divides by this scale, so a zero, negative, infinite or NaN result, as from a
    // scaleFactor of 0, becomes 1.
    return std::isfinite(scale) && scale > 0.0f ? scale : 1.0f;
}

}  // namespace ho
