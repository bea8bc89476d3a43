#pragma once
// What a desktop player expects to set beyond the game's own five settings: full screen or
// a window, vsync, a frame cap, the music's and the effects' volumes under the master
// volume, and the mouse camera's speed and inversion. They belong to this computer rather
// than to the squirrel, so they live in the preference store (prefs.json) and never in the
// player's save, whose layout is fixed. The key bindings are kept the same way
// (KeyBindings).
#include <array>

namespace ho {

struct DesktopSettings {
    // The frame caps offered, frames per second; NO_FRAME_CAP lifts the cap.
    static constexpr int NO_FRAME_CAP = 0;
    static constexpr std::array<int, 5> FRAME_CAPS{30, 60, 120, 144, NO_FRAME_CAP};
    static constexpr float MIN_MOUSE_SENSITIVITY = 0.25f;
    static constexpr float MAX_MOUSE_SENSITIVITY = 3.0f;

    bool fullScreen = false;
    bool vSync = true;
    int frameCap = 60;              // one of FRAME_CAPS
    float musicVolume = 1.0f;       // 0..1, under the master volume
    float effectsVolume = 1.0f;     // 0..1, under the master volume
    float mouseSensitivity = 1.0f;  // times the mouse camera's degrees per pixel
    bool invertMouseY = false;      // moving the mouse up looks down

    // The stored values; what is missing keeps its default, and a value out of its range
    // (a hand-edited file) is put back in it, with a warning.
    static DesktopSettings Load();
    // Puts every value in the preference store, which is written to disk when the settings
    // window closes and when the game quits (not at every step of a slider's drag).
    void Store() const;

    // Hands the frame cap to the window (FrameRate) and the two volumes to the sound
    // manager. Full screen and vsync are the window's from its start (the app opens it so)
    // and change only when the player changes them (DisplayMode).
    void ApplyFrameCap() const;
    void ApplyVolumes() const;
};

}  // namespace ho
