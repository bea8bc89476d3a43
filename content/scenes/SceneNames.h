#pragma once
// The names the scene flow is built on.
namespace ho::scenes {
inline constexpr const char* kPreload = "Preload";  // the start scene: holds the managers object
inline constexpr const char* kMenu = "Menu";        // the main menu's backdrop
inline constexpr const char* kMain = "Main";        // the summer forest
inline constexpr const char* kWinter = "Winter";    // the winter forest
}  // namespace ho::scenes
