#pragma once
// The console's input commands, all through the injected-input path of InputSystem, so a
// script drives the game exactly as keys, sticks and fingers do:
//   press BUTTON      holds a named button (a HUD button such as eatButton, or "Jump")
//   release BUTTON    lets it go (a HUD button then clicks)
//   axis NAME VALUE   holds an axis at VALUE (-1..1) until changed
//   joystick X Y      holds the virtual stick (each -1..1) until changed
//   key NAME          a key press this frame (down and up)
// Each takes effect in the Input phase of the next frame.
namespace ho {

class InputCommands {
public:
    // Adds the commands to the console; calling it again replaces them with the same.
    static void Register();
};

}  // namespace ho
