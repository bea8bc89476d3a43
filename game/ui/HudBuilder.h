#pragma once
// Builds the canvas that lives for the whole run and the HUD on it, in code: laid out for
// 1280 x 720 canvas units and scaled to the window (phones to 4K), with every reference
// the window manager and the HUD hold set, the buttons bound to their operations, and
// keyboard and gamepad bindings registered and shown as small key hints.
//
// Layout: vital bars with their icons, experience and level top left, and beside them the
// nest panel (inside a hollow) or the child's bar, above the action progress panel; the
// quest panel and the menu button top right; the enemy bar and the warning centred below
// the quest panel; at the bottom between the joystick and the buttons, while the data
// folder cannot be written, the note that progress is not being saved, and above it the
// level-up banner; the action buttons bottom right; the joystick bottom left ("Joystick"
// with its JoystickScript, the knob "Knob"); the home marker and the spouse marker
// ("NearWifeIcon") where their targets show; the block screen and the grown-child panel
// over everything; under everything, the hollow markers of the home-finding quest. The
// canvas's initialiser sets up its UI components once it is built.
#include "engine/core/Math.h"

namespace ho {

// Where the notes that come and go over the HUD show, one at a time (the level-up banner,
// and an unlocked achievement's note, which gives way to it): low in the middle, above the
// data folder's note and below the fight's panels, between the joystick and the special
// button, the one place the HUD's smallest canvas leaves free. The note's centre, canvas
// units from the bottom centre, and the most room a note has there.
inline const Vector2 NOTICE_CENTRE{-107.0f, 210.0f};
inline const Vector2 NOTICE_SIZE{212.0f, 112.0f};

class WindowManager;

// Creates the canvas object "Canvas" in the active scene and fills `windowManager`'s
// references; call before the window manager's Init, which keeps the canvas alive.
// `homeMarkers` is the number of hollows the play scenes hold: the markers ("HomeImages")
// the home-finding quest shows, one per hollow.
void BuildGameCanvas(WindowManager& windowManager, int homeMarkers = 0);

}  // namespace ho
