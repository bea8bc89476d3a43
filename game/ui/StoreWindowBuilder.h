#pragma once
// Builds the skin store on the canvas, in code, laid out for 1280 x 720 canvas units and
// small enough (960 x 540) to fit the largest interface size: a shade over the menu, a
// panel with the title, the close button (the pause menu's key, Esc) and the header's
// acorn points, golden and ice acorns; the shown skin's picture between the paging arrows
// (the arrow keys, or the pad's shoulders), its number, its description, "IN STOCK" or the
// buy button with its price, and the select button. The pictures are the player's furs'
// (SkinPortraits), set by the start scene once the furs exist.
namespace ho {

class GameObject;
class WindowManager;

// Creates "WindowStore" (closed) below `canvas` and sets `windowManager.windowStore`.
void BuildStoreWindow(GameObject* canvas, WindowManager& windowManager);

}  // namespace ho
