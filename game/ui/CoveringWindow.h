#pragma once
// How the games service's screens open over a window: the window that asked (the main
// menu) is hidden while the screen is up, so its buttons and keys rest, and opened again
// when the screen closes. The pieces the screens share.
#include "engine/core/Component.h"
#include "game/ui/IWindow.h"

namespace ho {

class CoveringWindow {
public:
    CoveringWindow() = delete;

    // The main menu when it is open, else none: what a service screen covers.
    static IWindow* OpenMenu();
    // Stores `callback_window` as `caller` (with none, the stored caller stays) and hides
    // it, then shows `screen`.
    static void Open(Component& screen, Handle<Component>& caller, IWindow* callback_window);
    // Hides `screen` and opens the caller again, which is then forgotten.
    static void Close(Component& screen, Handle<Component>& caller);
};

}  // namespace ho
