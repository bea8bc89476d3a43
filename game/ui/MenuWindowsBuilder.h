#pragma once
// Builds the main menu, the windows it opens and the loading window on the canvas, in code,
// laid out for 1280 x 720 canvas units like the HUD, with every reference they hold set,
// their buttons bound and their keys registered and shown as hints:
//
// - the menu: the game's name, a header with the level, acorn points, golden and ice
//   acorns, the season bar between the current and the next season's pictures, the play
//   (continue) button in the middle (Enter, pad A or Start; Esc also closes the pause
//   menu) with the skin store's button beside it, the two outside links bottom left, the
//   settings, the games service's achievements and leaderboards beside quit bottom right,
//   the error text above them;
// - the settings window and the skin store (SettingsWindowBuilder, StoreWindowBuilder);
// - the loading window: the backdrop with the advice panel (picture and text) and the
//   game's name, the animated acorn while loading, then the resume button in its place
//   (Enter, pad A or Start).
//
// All draw over the HUD, the settings window and the store over the menu, the loading
// window over everything.
namespace ho {

class GameObject;
class WindowManager;

// Creates "WindowMenu", "WindowSettings", "WindowStore" and "WindowLoading" (all closed)
// below `canvas` and sets `windowManager`'s references to them.
void BuildMenuWindows(GameObject* canvas, WindowManager& windowManager);

}  // namespace ho
