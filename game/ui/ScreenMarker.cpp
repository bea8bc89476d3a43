#include "game/ui/ScreenMarker.h"

#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"

namespace ho {

Vector2 ScreenMarker::HeldOnScreen(Vector2 point, const RectTransform* marker, Vector2 screenSize) {
    // A marker larger than the screen is held as if it just fitted.
    const Vector2 size = marker ? glm::min(marker->screenRect().size(), screenSize) : Vector2{0.0f};
    const Vector2 pivot = marker ? marker->pivot : Vector2{0.5f};
    return glm::clamp(point, pivot * size, screenSize - (Vector2{1.0f} - pivot) * size);
}

void ScreenMarker::Place(RectTransform& marker, const Camera& camera, Vector3 at) {
    const Vector3 screen = camera.WorldToScreenPoint(at);
    const Vector2 screenSize{float(camera.pixelWidth), float(camera.pixelHeight)};
    marker.SetScreenPosition(HeldOnScreen({screen.x, screen.y}, &marker, screenSize));
}

}  // namespace ho
