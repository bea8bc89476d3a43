#pragma once
// What game code reads: the current World's InputSystem through statics, like Time.
// With no World or no InputSystem every query reads as nothing pressed.
#include <string_view>

#include "engine/core/Math.h"
#include "engine/input/Key.h"

namespace ho {

class InputSystem;

class Input {
public:
    static float GetAxis(std::string_view name);
    static bool GetButton(std::string_view name);
    static bool GetButtonDown(std::string_view name);
    static bool GetButtonUp(std::string_view name);
    static bool GetKey(Key key);
    static bool GetKeyDown(Key key);
    static bool GetKeyUp(Key key);
    // The injected on-screen stick (the console's `joystick X Y`), each axis -1..1.
    static Vector2 virtualStick();
    static Vector2 mousePosition();
    // The current World's InputSystem, or null.
    static InputSystem* system();
};

}  // namespace ho
