#pragma once
// One pointer event (mouse or finger) as the input module reports it for a frame, and the
// mouse's buttons.
#include <cstdint>

#include "engine/core/Math.h"

namespace ho {

enum class PointerPhase { DOWN, MOVE, UP, CANCEL };
enum class PointerSource { MOUSE, TOUCH, INJECTED };

// The mouse's buttons as held buttons (the left one is also the mouse's pointer).
enum class MouseButton : uint8_t { LEFT, MIDDLE, RIGHT, COUNT };

struct PointerEvent {
    static constexpr int MOUSE_ID = -1;

    int pointerId = MOUSE_ID;  // MOUSE_ID for the mouse; 0, 1, ... for fingers in touch order
    PointerPhase phase = PointerPhase::DOWN;
    Vector2 position{0.0f};  // window pixels, origin top left, y down (as the overlay draw list)
    PointerSource source = PointerSource::INJECTED;
};

}  // namespace ho
