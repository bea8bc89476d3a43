#include "game/ui/ScreenMarker.h"

#include <cmath>

#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace ho {

Vector2 ScreenMarker::HeldOnScreen(Vector2 point, const RectTransform* marker, Vector2 screenSize) {
    // A marker larger than the screen is held as if it just fitted.
    const Vector2 size = marker ? glm::min(marker->screenRect().size(), screenSize) : Vector2{0.0f};
    const Vector2 pivot = marker ? marker->pivot : Vector2{0.5f};
    const Vector2 low = pivot * size, high = screenSize - (Vector2{1.0f} - pivot) * size;
    Vector2 at = glm::clamp(point, low, high);

    const Canvas* canvas = marker ? marker->canvas() : nullptr;
    const float corner = CORNER_CLEARANCE * (canvas ? canvas->scaleFactor() : 1.0f);
    // On a screen too small for a marker beside the corners' squares, the corners take it too.
    if (corner * 2.0f + glm::max(size.x, size.y) > glm::min(screenSize.x, screenSize.y))
        return at;
    // Each corner's square, and the way out of it along each axis: towards the middle.
    for (int right = 0; right < 2; ++right)
        for (int top = 0; top < 2; ++top) {
            const Vector2 square{right ? screenSize.x - corner : 0.0f, top ? screenSize.y - corner : 0.0f};
            const Vector2 from = at - pivot * size, to = from + size;
            if (to.x <= square.x || from.x >= square.x + corner || to.y <= square.y ||
                from.y >= square.y + corner)
                continue;
            const Vector2 out{right ? square.x - to.x : square.x + corner - from.x,
                              top ? square.y - to.y : square.y + corner - from.y};
            if (std::abs(out.x) < std::abs(out.y))
                at.x += out.x;
            else
                at.y += out.y;
        }
    return at;
}

void ScreenMarker::Place(RectTransform& marker, const Camera& camera, Vector3 at) {
    const Vector3 screen = camera.WorldToScreenPoint(at);
    const Vector2 screenSize{float(camera.pixelWidth), float(camera.pixelHeight)};
    marker.SetScreenPosition(HeldOnScreen({screen.x, screen.y}, &marker, screenSize));
}

}  // namespace ho
