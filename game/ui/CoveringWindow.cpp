/*
 * Swaps a screen and its asking window by switching their GameObjects; the caller handle, passed
 * in by reference, carries the way back from Open to Close.
 */
#include "game/ui/CoveringWindow.h"

#include "engine/core/GameObject.h"
#include "game/ui/WindowManager.h"
#include "game/ui/WindowMenu.h"

namespace ho {

IWindow* CoveringWindow::OpenMenu() {
    WindowMenu* menu = WindowManager::Menu();
    return menu && menu->gameObject().activeSelf() ? menu : nullptr;
}

void CoveringWindow::Open(Component& screen, Handle<Component>& caller, IWindow* callback_window) {
    if (auto* asking = dynamic_cast<Component*>(callback_window)) {
        caller = asking;
        asking->gameObject().SetActive(false);
    }
    screen.gameObject().SetActive(true);
}

void CoveringWindow::Close(Component& screen, Handle<Component>& caller) {
    WindowManager::PlayMenuClick();
    screen.gameObject().SetActive(false);
    // The cast of a null pointer gives null, so with no caller left the screen just closes.
    if (auto* asking = dynamic_cast<IWindow*>(caller.get()))
        asking->Open(nullptr);
    caller.Reset();
}

}  // namespace ho
