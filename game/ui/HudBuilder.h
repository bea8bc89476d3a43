#pragma once
// Builds the canvas that lives for the whole run and the HUD on it, in code: laid out for
// 1280 x 720 canvas units and scaled to the window (phones to 4K), with every reference
// the window manager and the HUD hold set, the buttons bound to their operations, and
// keyboard and gamepad bindings registered and shown as small key hints.
//
// Layout: vital bars with their icons, experience and level top left (the nest panel
// under them inside a hollow); the quest panel and the menu button top right; the enemy
// bar, the warning and the level-up banner top centre; the action progress panel bottom
// centre, and at the bottom between the joystick and the buttons, while the data folder
// cannot be written, the line that says progress is not being saved; the action buttons
// bottom right; the joystick bottom left ("Joystick" with its
// JoystickScript, the knob "Knob"); the home marker and the spouse marker
// ("NearWifeIcon") where their targets show; the block screen and the grown-child panel
// over everything; under everything, the hollow markers of the home-finding quest. The
// canvas's initialiser sets up its UI components once it is built.
namespace ho {

class WindowManager;

// Creates the canvas object "Canvas" in the active scene and fills `windowManager`'s
// references; call before the window manager's Init, which keeps the canvas alive.
// `homeMarkers` is the number of hollows the play scenes hold: the markers ("HomeImages")
// the home-finding quest shows, one per hollow.
void BuildGameCanvas(WindowManager& windowManager, int homeMarkers = 0);

}  // namespace ho
