#pragma once
// Builds the quest help window on the canvas, in code, laid out for 1280 x 720 canvas
// units like the HUD: a shade over the whole HUD (so neither a pointer nor a key reaches
// it), a panel with the title, the quest's two pictures with an arrow between them, the
// description below, and the close button (Esc, Enter or H; pad B, A or Back).
namespace ho {

class GameObject;
class WindowManager;

// Creates "WindowQuestHelp" (closed) below `canvas`, sets `windowManager`'s reference to
// it and registers its title among the static labels. Call it after the HUD is built, so
// the window draws over the HUD.
void BuildQuestHelpWindow(GameObject* canvas, WindowManager& windowManager);

}  // namespace ho
