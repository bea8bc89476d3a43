#pragma once
// Builds the settings window on the canvas, in code, laid out for 1280 x 720 canvas units
// and small enough (960 x 560) to fit the largest interface size: a shade over what lies
// beneath, a panel with the title, the close button (the pause menu's key, Esc) and three
// page tabs:
//
// - the game: language, graphics level, view distance, interface size, volume;
// - screen and sound: full screen, vsync, frame limit, music and effects volumes, mouse
//   camera speed and inversion;
// - controls: every action with its key (click, then press the new key), the rebinding's
//   message line and the way back to the default keys.
//
// Every control is bound to its operation; the labels are registered for the language
// switch (the given ones in the window manager's windowsText).
namespace ho {

class GameObject;
class WindowManager;

// Creates "WindowSettings" (closed) below `canvas`, sets `windowManager.windowSettings`,
// takes the canvas's scaler and the player's desktop settings, and detects the language.
void BuildSettingsWindow(GameObject* canvas, WindowManager& windowManager);

}  // namespace ho
