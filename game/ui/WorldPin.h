#pragma once
// Where a point of the 3D world shows on the overlay, for the elements pinned to one (the
// count over a hollow's food heap, the child's bars): an element whose point lies in front
// of the main camera moves to where the point shows on screen, and learns how many canvas
// units a metre spans at the point's distance, to size itself like a sign on the world
// object it belongs to.
#include <optional>

#include "engine/core/Object.h"

namespace ho {

class RectTransform;
class Transform;

struct WorldPin {
    bool inFront = false;        // behind the camera the element should not show
    float unitsPerMetre = 0.0f;  // 0 when behind the camera or on a canvas without a scale
};

// Pins `element` to `target`, or to its own parent when no target is set. None without a
// canvas above the element, a point to follow or a main camera: the element is left as it is.
std::optional<WorldPin> PinToWorldPoint(RectTransform& element, const Handle<Transform>& target);

}  // namespace ho
