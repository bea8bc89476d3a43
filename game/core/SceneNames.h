#pragma once
// The names of the scenes the game flows through, shared by the code that builds them and
// the code that reacts to them.
#include <string_view>

namespace ho::scenes {
inline constexpr const char* kPreload = "Preload";  // the start scene: holds the managers object
inline constexpr const char* kMenu = "Menu";        // the main menu's backdrop
inline constexpr const char* kMain = "Main";        // the summer forest
inline constexpr const char* kWinter = "Winter";    // the winter forest

// A play scene is any scene but the two non-play ones (and the empty name before the first
// load).
inline bool IsPlayScene(std::string_view name) {
    return !name.empty() && name != kMenu && name != kPreload;
}
}  // namespace ho::scenes
