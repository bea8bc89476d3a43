#pragma once
// Sets how many screen pixels one canvas unit covers, so a HUD laid out for one resolution
// fits every window. Beside a Canvas.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace ho {

enum class ScaleMode { CONSTANT_PIXEL_SIZE, SCALE_WITH_SCREEN_SIZE };
// How SCALE_WITH_SCREEN_SIZE meets a screen of another shape than the reference:
// MATCH_WIDTH_OR_HEIGHT blends the width's and the height's scale (matchWidthOrHeight);
// EXPAND takes the smaller of the two, so the canvas is never narrower nor lower than the
// reference resolution and a layout that fits the reference fits every screen.
enum class ScreenMatchMode { MATCH_WIDTH_OR_HEIGHT, EXPAND };

class CanvasScaler final : public Component {
    HO_COMPONENT(CanvasScaler)
public:
    ScaleMode uiScaleMode = ScaleMode::SCALE_WITH_SCREEN_SIZE;
    // SCALE_WITH_SCREEN_SIZE: the resolution the layout was made for, pixels.
    Vector2 referenceResolution{800.0f, 600.0f};
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MATCH_WIDTH_OR_HEIGHT;
    // MATCH_WIDTH_OR_HEIGHT: 0 fits the width, 1 the height; between, a geometric blend of
    // the two scales, so a window twice as wide and half as high at 0.5 keeps scale 1.
    float matchWidthOrHeight = 0.0f;
    // CONSTANT_PIXEL_SIZE: canvas units per logical point (times the display's DPI scale,
    // so the UI keeps its physical size on a high-DPI screen).
    float scaleFactor = 1.0f;

    void Reflect(Reflector& r) override;

    // Pixels per canvas unit for a drawable of `screenPixels`; always positive. A reference
    // resolution without positive sides falls back to 1 (and says so once).
    float ScaleFor(Vector2 screenPixels, float dpiScale) const;

private:
    mutable bool warned_ = false;
};

}  // namespace ho
