#pragma once
// Implemented by a component that wants pointer events (Button, Slider, an on-screen
// joystick). The event system sends a press to the nearest handler at or above the
// top-most graphic hit, then every drag and the release of that pointer to the same handler,
// wherever the pointer goes.
#include "engine/ui/PointerEventData.h"

namespace ho {

class PointerHandler {
public:
    virtual ~PointerHandler() = default;
    virtual void OnPointerDown(const PointerEventData&) {}
    virtual void OnDrag(const PointerEventData&) {}
    virtual void OnPointerUp(const PointerEventData&) {}
};

}  // namespace ho
