#pragma once
// Gamepad controls in the standard layout (A at the bottom of the face buttons). The order
// matches SDL's game-controller numbering, which the event code relies on.
#include <cstdint>

namespace ho {

// clang-format off
enum class GamepadButton : uint8_t {
    A, B, X, Y, BACK, GUIDE, START, LEFT_STICK, RIGHT_STICK, LEFT_SHOULDER, RIGHT_SHOULDER,
    DPAD_UP, DPAD_DOWN, DPAD_LEFT, DPAD_RIGHT,
    COUNT
};
// clang-format on

// Sticks in -1..1 with +x right and +y DOWN (the hardware's convention); triggers in 0..1.
enum class GamepadAxis : uint8_t { LEFT_X, LEFT_Y, RIGHT_X, RIGHT_Y, TRIGGER_LEFT, TRIGGER_RIGHT, COUNT };

}  // namespace ho
