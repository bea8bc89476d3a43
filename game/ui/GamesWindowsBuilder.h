#pragma once
// Builds the local games service's screens on the canvas, in code, laid out for 1280 x 720
// canvas units like the other windows, with every reference they hold set and their
// buttons and keys bound:
//
// - the achievements window: a board over a dimmed screen with the title, how many are
//   unlocked, twelve achievements to a page in two columns (medal, name, state,
//   description, a bar of the steps done), the page arrows (Left and Right, the pad's
//   shoulders) and the close button (Esc, pad B);
// - the leaderboards window: a board with one column per leaderboard, its scores best
//   first with their dates, and the close button;
// - the unlock note, over everything, where the HUD's level-up banner shows.
namespace ho {

class GameObject;
class WindowManager;

// Creates "WindowAchievements", "WindowLeaderboards" (both closed) and "AchievementToast"
// below `canvas`, after the other windows, and sets `windowManager`'s references to them.
void BuildGamesWindows(GameObject* canvas, WindowManager& windowManager);

}  // namespace ho
