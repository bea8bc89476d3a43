/*
 * Projects a world point through the main camera, moves a canvas element onto the result and works
 * out how large a metre appears there.
 */
#include "game/ui/WorldPin.h"

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace ho {

std::optional<WorldPin> PinToWorldPoint(RectTransform& element, const Handle<Transform>& target) {
    const Canvas* canvas = element.canvas();
    const Transform* point = target ? target.get() : element.transform().parent();
    const Camera* camera = Camera::main();
    if (!canvas || !point || !camera)
        return std::nullopt;
    const Vector3 screen = camera->WorldToScreenPoint(point->position());
    WorldPin pin;
    pin.inFront = screen.z > camera->nearClipPlane;
    if (pin.inFront && canvas->scaleFactor() > 0.0f) {
        element.SetScreenPosition({screen.x, screen.y});
        // Dividing by the canvas scale turns pixels into canvas units: 50 pixels per metre at
        // scale 2 gives 25.
        pin.unitsPerMetre = camera->PixelsPerMetre(screen.z) / canvas->scaleFactor();
    }
    return pin;
}

}  // namespace ho
