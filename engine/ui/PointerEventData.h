#pragma once
// What a pointer handler is told about one pointer (the mouse or a finger).
#include "engine/core/Math.h"
#include "engine/input/PointerEvent.h"

namespace ho {

struct PointerEventData {
    int pointerId = PointerEvent::MOUSE_ID;
    PointerSource source = PointerSource::INJECTED;
    Vector2 position{0.0f};       // screen pixels from the bottom left, y up
    Vector2 pressPosition{0.0f};  // where this pointer went down
    Vector2 delta{0.0f};          // since this pointer's previous event
    // On pointer up: whether the pointer is still over the element that took the press.
    // A cancelled pointer (focus lost) is never over it.
    bool releasedOverTarget = false;
};

}  // namespace ho
